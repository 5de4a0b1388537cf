// A save folder the disk gets in the way of (full, read-only, unopenable) keeps its
// file: the store reads what it can, says so in one line, keeps progress in memory
// and saves it once the disk allows. Only a damaged file is set aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/stores.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;

class Disk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("cook_disk_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "save");
    save_ = dir_ / "save";
    path_ = (save_ / "prefs.db").string();
  }
  void TearDown() override {
    fs::permissions(save_, fs::perms::owner_all, ec_);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, ec_);
    fs::remove_all(dir_);
  }

  // A store of 50 coins and level 4, closed cleanly (no log beside it).
  void GoodStore() {
    auto s = eng::OpenSqliteStore(path_);
    s->SetInt("PlayerTotalCash", 50);
    s->SetInt("unlockedLevels", 4);
  }

  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  int FilesInSave() const {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(save_)) ++n;
    return n;
  }

  // Runs `body` in a child process and returns its exit code (0 = its checks held).
  // `readOnly`: the child cannot write the save folder (nor open a file of mode 0):
  // it runs as another user when the tests run as root, whom permissions do not stop.
  template <class F>
  int InChild(bool readOnly, F body) {
    if (readOnly) {
      fs::permissions(dir_, fs::perms::all);
      fs::permissions(save_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
    const bool root = geteuid() == 0;
    pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);
      std::error_code ec;
      if (readOnly && root && setuid(65534) != 0) _exit(90);
      if (readOnly && !root)
        fs::permissions(save_, fs::perms::owner_read | fs::perms::owner_exec, ec);
      eng::Engine engine;
      _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(save_, fs::perms::owner_all, ec_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }

  static int Lines(const std::string& part) {
    int n = 0;
    for (auto& line : eng::Log::recent()) n += line.find(part) != std::string::npos;
    return n;
  }
  static int ErrorLines() {
    int n = 0;
    for (auto& line : eng::Log::recent()) n += line.find("Preference store") != std::string::npos;
    return n;
  }

  fs::path dir_, save_;
  std::string path_;
  std::error_code ec_;
};

void LimitFileSize(rlim_t bytes) {
  rlimit lim{};
  getrlimit(RLIMIT_FSIZE, &lim);
  lim.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &lim);
}

TEST_F(Disk, AReadOnlyFolderIsReadAndKeptAndTheGamePlaysOn) {
  GoodStore();
  const std::string before = Bytes();
  int code = InChild(true, [&] {
    auto s = eng::OpenSqliteStore(path_);
    if (s->GetInt("PlayerTotalCash", 0) != 50 || s->GetInt("unlockedLevels", 0) != 4) return 1;
    if (s->SetInt("PlayerTotalCash", 80)) return 2;                      // not durable ...
    if (s->GetInt("PlayerTotalCash", 0) != 80 || s->saving()) return 3;  // ... but kept
    s->SetInt("star_1", 3);
    s->Flush();
    if (ErrorLines() != 1 || Lines("cannot be written") != 1) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(FilesInSave(), 1);  // nothing set aside, no log left behind
}

TEST_F(Disk, AnUnopenableFileIsLeftAsItIsAndNeverOverwritten) {
  GoodStore();
  fs::permissions(path_, fs::perms::none);
  const std::string before = [&] {
    fs::permissions(path_, fs::perms::owner_read);
    std::string b = Bytes();
    fs::permissions(path_, fs::perms::none);
    return b;
  }();
  int code = InChild(true, [&] {
    auto s = eng::OpenSqliteStore(path_);
    if (!s->entries().empty()) return 1;
    if (Lines("cannot be read") != 1 || ErrorLines() != 1) return 2;
    s->SetInt("unlockedLevels", 1);  // a fresh game's value never reaches the file
    s->Flush();
    return s->saving() ? 3 : 0;
  });
  EXPECT_EQ(code, 0);
  fs::permissions(path_, fs::perms::owner_read);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(FilesInSave(), 1);
}

TEST_F(Disk, ADiskFullAtLaunchKeepsTheSaveAndSavesOnceThereIsSpace) {
  GoodStore();
  const std::string before = Bytes();
  int code = InChild(false, [&] {
    LimitFileSize(0);
    auto s = eng::OpenSqliteStore(path_);
    if (s->GetInt("PlayerTotalCash", 0) != 50) return 1;
    if (Lines("moved it to") != 0 || ErrorLines() != 1) return 2;
    {
      eng::PrefTransaction result(*s);
      s->SetInt("PlayerTotalCash", 90);
      s->SetInt("unlockedLevels", 5);
    }
    if (s->saving()) return 3;
    LimitFileSize(RLIM_INFINITY);  // space is freed
    s->Flush();
    if (!s->saving()) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(Bytes(), before);
  auto s = eng::OpenSqliteStore(path_);
  EXPECT_EQ(s->GetInt("PlayerTotalCash", 0), 90);
  EXPECT_EQ(s->GetInt("unlockedLevels", 0), 5);
  for (auto& e : fs::directory_iterator(save_))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
}

TEST_F(Disk, AFolderThatCannotHoldANewFileSavesOnceItCan) {
  int code = InChild(true, [&] {
    auto s = eng::OpenSqliteStore(path_);
    s->SetInt("unlockedLevels", 1);
    if (Lines("cannot be created") != 1 || s->saving()) return 1;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(path_));
  // The same in this process, whose folder becomes writable: the next flush saves.
  fs::permissions(save_, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() != 0) {
    auto s = eng::OpenSqliteStore(path_);
    s->SetInt("unlockedLevels", 2);
    fs::permissions(save_, fs::perms::owner_all);
    s->Flush();
    EXPECT_TRUE(s->saving());
    EXPECT_EQ(eng::OpenSqliteStore(path_)->GetInt("unlockedLevels", 0), 2);
  }
}

TEST_F(Disk, AFullDiskDuringPlayKeepsProgressInMemoryAndSavesItWhenSpaceReturns) {
  const std::string big(200, 'k');
  int code = InChild(false, [&] {
    auto s = eng::OpenSqliteStore(path_);
    s->SetInt("PlayerTotalCash", 5);
    s->Flush();
    LimitFileSize(0);
    int refused = 0;
    for (int i = 0; i < 30; ++i) {
      eng::PrefTransaction t(*s);
      s->SetInt("PlayerTotalCash", 100 + i);
      for (int k = 0; k < 20; ++k) s->SetInt(big + std::to_string(i * 20 + k), k);
      refused += !t.Commit();
    }
    if (refused != 30) return 1;
    if (s->saving()) return 2;
    if (s->GetInt("PlayerTotalCash", 0) != 129) return 3;  // the game plays on
    if (Lines("progress cannot be saved right now") != 1) return 4;
    {
      auto other = eng::OpenSqliteStore(path_);  // the file kept the state before
      if (other->GetInt("PlayerTotalCash", 0) != 5 || other->entries().size() != 1) return 5;
    }
    LimitFileSize(RLIM_INFINITY);
    s->Flush();
    if (!s->saving()) return 6;
    return 0;
  });
  EXPECT_EQ(code, 0);
  auto reopened = eng::OpenSqliteStore(path_);
  EXPECT_EQ(reopened->GetInt("PlayerTotalCash", 0), 129);
  EXPECT_EQ(reopened->entries().size(), 601u);
}

TEST_F(Disk, ADamagedFileInAReadOnlyFolderIsLeftAsItIs) {
  std::ofstream(path_, std::ios::binary) << std::string(3000, 'z');
  const std::string before = Bytes();
  int code = InChild(true, [&] {
    auto s = eng::OpenSqliteStore(path_);
    if (!s->entries().empty() || ErrorLines() != 1 || Lines("could not be moved aside") != 1)
      return 1;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(FilesInSave(), 1);
}

}  // namespace
