// Transactions of the preference store: a scope whose sets reach the disk together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/stores.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder; `Open` gives the in-memory or the SQLite store.
class Txn : public ::testing::TestWithParam<bool> {
 protected:
  // Parameterised test names end in a slash and the parameter name, as in "…/Sqlite", so the slash
  // is replaced to keep the folder a single path component. The process id keeps parallel runs
  // apart, and removing the folder first clears anything left by a run that never reached
  // TearDown.
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    dir_ = fs::temp_directory_path() / ("cook_txn_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Reads the test parameter, so it works only in TEST_P bodies; a TEST_F has no parameter and
  // must open the SQLite store by path.
  std::shared_ptr<eng::PrefStore> Open() {
    return GetParam() ? eng::OpenSqliteStore(path_) : eng::MakeMemoryStore();
  }

  eng::Engine engine_;  // for the log
  fs::path dir_;
  std::string path_;
};

TEST_P(Txn, ReadsSeeTheirOwnSetsAndNestingJoinsTheOuterScope) {
  auto s = Open();
  ASSERT_TRUE(s->SetInt("PlayerTotalCash", 100));
  ASSERT_TRUE(s->SetInt("gone", 1));
  {
    eng::PrefTransaction buy(*s);
    EXPECT_TRUE(s->SetInt("PlayerTotalCash", 60));
    EXPECT_TRUE(s->SetInt("TimeBoost", 1));
    EXPECT_TRUE(s->DeleteKey("gone"));
    EXPECT_FALSE(s->DeleteKey("never"));
    EXPECT_EQ(s->GetInt("PlayerTotalCash", 0), 60);
    EXPECT_FALSE(s->HasKey("gone"));
    {
      eng::PrefTransaction kept(*s);
      s->SetFloat("barValue", 0.5f);
    }
    {
      eng::PrefTransaction dropped(*s);
      s->SetInt("TimeBoost", 9);
      s->SetInt("extra", 1);
      EXPECT_EQ(s->GetInt("TimeBoost", 0), 9);
      dropped.Cancel();
    }
    EXPECT_EQ(s->GetInt("TimeBoost", 0), 1);  // the inner cancel dropped only its own
    EXPECT_FALSE(s->HasKey("extra"));
    EXPECT_EQ(s->entries().size(), 3u);  // cash, boost, bar
    EXPECT_EQ(s->transactionDepth(), 1);
  }
  EXPECT_EQ(s->transactionDepth(), 0);
  {
    eng::PrefTransaction abandoned(*s);
    s->SetInt("PlayerTotalCash", 0);
    abandoned.Cancel();
    EXPECT_FALSE(abandoned.Commit());  // closed once only
  }
  EXPECT_EQ(s->GetInt("PlayerTotalCash", 0), 60);
  // The memory store has no file behind it, so the reopening part applies to SQLite alone.
  if (!GetParam()) return;
  // Drops the first store before opening the second, so the values checked below come from the
  // file and not from a live object.
  s.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("PlayerTotalCash", 0), 60);
  EXPECT_EQ(reopened->GetInt("TimeBoost", 0), 1);
  EXPECT_EQ(reopened->GetFloat("barValue", 0), 0.5f);
  EXPECT_FALSE(reopened->HasKey("gone"));
}

TEST_P(Txn, BadInputInsideIsRefusedAndTheRestCommits) {
  auto s = Open();
  eng::PrefTransaction t(*s);
  EXPECT_FALSE(s->SetInt("", 1));
  // Dividing by zero gives infinity here, which the store must refuse without spoiling the
  // transaction around it.
  EXPECT_FALSE(s->SetFloat("barValue", 1.f / 0.f));
  EXPECT_TRUE(s->SetInt("CandyBooster", 2));
  EXPECT_TRUE(t.Commit());
  EXPECT_EQ(s->entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stores, Txn, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

// Reuses the folder handling under a suite name of its own, without the memory and SQLite
// parameter.
class SqliteTxn : public Txn {};

// A purchase takes 10 coins and gives one booster; another writes a level result of
// three keys. Killed at random moments, the file always holds whole purchases.
TEST_F(SqliteTxn, KilledBetweenTheKeysOfATransactionKeepsAllOrNone) {
  // The fixed seed repeats the sequence of delays, though the exact point of each kill still
  // depends on scheduling.
  std::mt19937 rng(17);
  int mixed = 0, progressed = 0;
  // The temporary store is gone at the end of this statement, so no open database is carried
  // across the fork.
  eng::OpenSqliteStore(path_)->SetInt("PlayerTotalCash", 1000000);
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto s = eng::OpenSqliteStore(path_);
      // The child never leaves this loop, so it cannot fall through into the parent's checks;
      // SIGKILL ends it.
      for (;;) {
        eng::PrefTransaction buy(*s);
        s->SetInt("PlayerTotalCash", s->GetInt("PlayerTotalCash", 0) - 10);
        s->SetInt("TimeBoost", s->GetInt("TimeBoost", 0) + 1);
        // Closing the purchase here makes the level result a transaction of its own instead of one
        // nested in the purchase. The result has no Commit call and commits when its scope ends.
        buy.Commit();
        eng::PrefTransaction result(*s);
        int level = s->GetInt("levelNumber", 1);
        s->SetInt("star_" + std::to_string(level), 3);
        s->SetInt("unlockedLevels", level + 1);
        s->SetInt("levelNumber", level + 1);
      }
    }
    // Waits 20 to 79 ms, so the kills land at different points of the child's loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 60));
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child, which makes sure it is gone before the parent opens the same file.
    waitpid(child, &status, 0);

    auto s = eng::OpenSqliteStore(path_);
    int cash = s->GetInt("PlayerTotalCash", 0), boosts = s->GetInt("TimeBoost", 0);
    int level = s->GetInt("levelNumber", 1);
    // Each booster costs 10 coins, so after 3 purchases cash is 999970 and 999970 + 30 gives the
    // starting million. Any other sum means half a purchase was kept.
    if (cash + 10 * boosts != 1000000) ++mixed;
    if (level > 1 && (s->GetInt("unlockedLevels", 0) != level ||
                      s->GetInt("star_" + std::to_string(level - 1), 0) != 3))
      ++mixed;
    // Stars are written for the level just finished, so a star for the current level means
    // levelNumber was lost from its transaction.
    if (s->HasKey("star_" + std::to_string(level))) ++mixed;
    // The file is kept between rounds, so the last value is the total. It guards against a pass in
    // which no child ever bought anything.
    progressed = boosts;
  }
  EXPECT_EQ(mixed, 0);
  EXPECT_GT(progressed, 0);
  for (auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
}

}  // namespace
