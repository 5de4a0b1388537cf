// The durable preference store on disk: values survive a reopen, damaged files are
// set aside, bad input is refused without touching what is stored.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/stores.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;

class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    for (char& c : name) c = c == '/' ? '_' : c;  // parameterised names carry a '/'
    // The process id keeps test runs at the same time apart, and the test name keeps the tests of
    // one run apart.
    dir_ = fs::temp_directory_path() / ("cook_store_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Finds the copies the store made of files it could not use. A write-ahead log moved along with
  // its database also carries the prefix, so it is skipped to keep the count at one per damaged
  // file.
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos)
        out.push_back(e.path());
    return out;
  }

  static void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    std::string text = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
  }

  static std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Searches the recent log lines for a fragment, so a check does not depend on the full wording.
  static bool Logged(const std::string& part) {
    for (auto& line : eng::Log::recent())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  eng::Engine engine_;  // for the log
  fs::path dir_;
  std::string path_;
};

TEST_F(StoreFile, ValuesSurviveReopenWithTheirTypes) {
  // Pasted into a statement as text, this key would close the quote and drop the table. It must be
  // stored and read back like any other key.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  {
    auto s = eng::OpenSqliteStore(path_);
    EXPECT_TRUE(s->SetInt("PlayerTotalCash", 120));
    EXPECT_TRUE(s->SetInt("min", INT_MIN));
    EXPECT_TRUE(s->SetInt("max", INT_MAX));
    EXPECT_TRUE(s->SetFloat("barValue", 0.1f));
    EXPECT_TRUE(s->SetInt(hostile, 7));
    EXPECT_TRUE(s->SetInt("Res_2_star_12", 1));
    EXPECT_TRUE(s->SetFloat("Res_2_star_12", 2.5f));  // a later set replaces the type
    EXPECT_TRUE(s->SetInt("gone", 3));
    EXPECT_TRUE(s->DeleteKey("gone"));

    // A second store on the same file while the first is still open: every set was
    // committed when it returned, not only cached.
    auto other = eng::OpenSqliteStore(path_);
    EXPECT_EQ(other->GetInt("PlayerTotalCash", 0), 120);
  }
  auto s = eng::OpenSqliteStore(path_);
  EXPECT_EQ(s->GetInt("PlayerTotalCash", 0), 120);
  EXPECT_EQ(s->GetInt("min", 0), INT_MIN);
  EXPECT_EQ(s->GetInt("max", 0), INT_MAX);
  EXPECT_EQ(s->GetFloat("barValue", 0), 0.1f);  // exact, no rounding through the file
  EXPECT_EQ(s->GetInt(hostile, 0), 7);
  EXPECT_EQ(s->GetFloat("Res_2_star_12", 0), 2.5f);
  // A read of the other type behaves as if the key were missing and returns the caller's default,
  // here -1.
  EXPECT_EQ(s->GetInt("Res_2_star_12", -1), -1);      // a float is not an int
  EXPECT_EQ(s->GetFloat("PlayerTotalCash", -1), -1);  // nor the reverse
  EXPECT_FALSE(s->HasKey("gone"));
  // Six keys remain: PlayerTotalCash, min, max, barValue, the hostile one and Res_2_star_12, which
  // was set twice but counts once. The deleted key leaves no entry.
  EXPECT_EQ(s->entries().size(), 6u);
  EXPECT_TRUE(SetAsideFiles().empty());
}

// One way to spoil a store file. make must leave a file at path and close it, because the test
// reads its bytes before the store opens it; name becomes part of the test's name.
struct Damage {
  const char* name;
  void (*make)(const std::string& path);
};

void NotADatabase(const std::string& path) {
  std::ofstream(path, std::ios::binary) << std::string(3000, 'z') << "not a database";
}

// A sound SQLite file without the prefs table: being a readable database is not enough for the
// store to accept it.
void SomeoneElsesDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Every page is sound here and only the type number in the row is one the store does not know.
// That alone is enough for the whole file to be set aside.
void UnknownRowType(const std::string& path) {
  // The temporary store is closed at the end of this statement, before the file is opened directly
  // below.
  eng::OpenSqliteStore(path)->SetInt("PlayerTotalCash", 5);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "UPDATE prefs SET type = 9", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void OverwrittenPages(const std::string& path) {
  {
    auto s = eng::OpenSqliteStore(path);
    // Enough rows to spread the table over several pages, so there is something behind the first
    // 4096 bytes to overwrite.
    for (int i = 0; i < 400; ++i) s->SetInt("star_" + std::to_string(i), i);
  }
  auto size = fs::file_size(path);
  ASSERT_GT(size, 8192u);
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4096 + 100);  // inside the table's pages, header left intact
  // The junk stops 100 bytes before the end, so the file keeps its size. With 16384 bytes it would
  // be 12088 long and run from 4196 to 16284.
  std::string junk(static_cast<size_t>(size) - 4096 - 200, '\x5a');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

void Truncated(const std::string& path) {
  {
    auto s = eng::OpenSqliteStore(path);
    for (int i = 0; i < 400; ++i) s->SetInt("star_" + std::to_string(i), i);
  }
  // The store above is closed by now, so no open connection is using the file. The front half
  // keeps the database header while later pages are gone.
  fs::resize_file(path, fs::file_size(path) / 2);
}

class DamagedStore : public StoreFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsSetAsideAndAFreshStoreWorks) {
  GetParam().make(path_);
  // Taken before the store is opened, since opening moves the file away and puts a fresh one at
  // the same path.
  const std::string original = ReadAll(path_);

  auto s = eng::OpenSqliteStore(path_);
  EXPECT_TRUE(s->entries().empty());

  auto aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadAll(aside[0]) == original);  // kept as it was, for whoever looks into it
  // The log has to name the exact file, so that whoever reads it can find the copy.
  EXPECT_TRUE(Logged("moved it to " + aside[0].string()));

  EXPECT_TRUE(s->SetInt("unlockedLevels", 1));
  // Closes the first store, so the next one must get its value from the disk.
  s.reset();
  auto reopened = eng::OpenSqliteStore(path_);
  EXPECT_EQ(reopened->GetInt("unlockedLevels", 0), 1);
  EXPECT_EQ(SetAsideFiles().size(), 1u);  // the fresh file is sound
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore,
                         ::testing::Values(Damage{"NotADatabase", NotADatabase},
                                           Damage{"SomeoneElsesDatabase", SomeoneElsesDatabase},
                                           Damage{"UnknownRowType", UnknownRowType},
                                           Damage{"OverwrittenPages", OverwrittenPages},
                                           Damage{"Truncated", Truncated}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first open moves the bad file aside and leaves a fresh store, which is then spoiled in turn.
// Both moves can fall within the same second, so the time alone cannot name the copies, or the
// second would replace the first.
TEST_F(StoreFile, TwoDamagedFilesInOneSecondKeepBothCopies) {
  NotADatabase(path_);
  eng::OpenSqliteStore(path_).reset();
  NotADatabase(path_);
  eng::OpenSqliteStore(path_).reset();
  EXPECT_EQ(SetAsideFiles().size(), 2u);
}

TEST_F(StoreFile, BadInputIsRefusedAndNothingElseIsLost) {
  auto s = eng::OpenSqliteStore(path_);
  ASSERT_TRUE(s->SetInt("PlayerTotalCash", 50));
  ASSERT_TRUE(s->SetFloat("barValue", 0.5f));

  // Exactly as long as a key may be; one more character must be refused.
  const std::string longest(eng::kMaxPrefKeyLength, 'k');
  EXPECT_FALSE(s->SetInt("", 1));
  EXPECT_FALSE(s->SetFloat("", 1));
  EXPECT_FALSE(s->SetInt(longest + "k", 1));
  EXPECT_FALSE(s->SetFloat("barValue", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(s->SetFloat("barValue", std::numeric_limits<float>::infinity()));
  // The key holds an int. A refused float must not replace it or change its type, so 50 is still
  // read as an int after the reopen.
  EXPECT_FALSE(s->SetFloat("PlayerTotalCash", -std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(Logged("not a finite number"));
  EXPECT_TRUE(Logged("Preference key refused"));
  EXPECT_TRUE(s->SetInt(longest, 2));  // the limit itself is allowed

  s.reset();
  auto reopened = eng::OpenSqliteStore(path_);
  EXPECT_EQ(reopened->GetInt("PlayerTotalCash", 0), 50);
  EXPECT_EQ(reopened->GetFloat("barValue", 0), 0.5f);
  EXPECT_EQ(reopened->GetInt(longest, 0), 2);
  // PlayerTotalCash, barValue and the longest key. The refused keys left no entry behind.
  EXPECT_EQ(reopened->entries().size(), 3u);
}

TEST_F(StoreFile, MissingFolderIsCreated) {
  // The fixture creates only dir_, so both a and b are missing when the store is opened.
  const std::string nested = (dir_ / "a" / "b" / "prefs.db").string();
  // This store is closed at the end of the statement, so the next line reads the value back from
  // the disk.
  EXPECT_TRUE(eng::OpenSqliteStore(nested)->SetInt("TermsShown", 1));
  EXPECT_EQ(eng::OpenSqliteStore(nested)->GetInt("TermsShown", 0), 1);
}

}  // namespace
