#include "platform/daily_rewards.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

using TimePoint = eng::WallClock::TimePoint;

// A local calendar time (whatever the machine's zone is).
TimePoint Local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class DailyRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetWallClock([this] { return now; });
    auto& obj = eng::CreateObject("Daily");
    auto& c = obj.AddComponent<eng::DailyRewards>();
    for (int amount : {100, 150, 1, 200, 250, 2, 500}) c.rewards.push_back({"coins", amount});
    c.onClaimPrize.AddListener([this](int day) { claimed.push_back(day); });
    daily = c.handle<eng::DailyRewards>();
    engine.Frame(1.f / 60);
  }
  // Sets the clock and claims; returns the board day granted, or 0 when refused.
  int ClaimAt(TimePoint t) {
    now = t;
    const size_t before = claimed.size();
    const bool ok = daily->Claim();
    EXPECT_EQ(ok, claimed.size() == before + 1);
    return ok ? claimed.back() : 0;
  }

  eng::Engine engine;
  TimePoint now = Local(2026, 3, 10, 9);
  eng::Handle<eng::DailyRewards> daily;
  std::vector<int> claimed;
};

TEST_F(DailyRewardsTest, OneClaimPerLocalDayAndTheStreakGrows) {
  EXPECT_TRUE(daily->canClaim());
  EXPECT_EQ(daily->nextDay(), 1);
  EXPECT_EQ(ClaimAt(Local(2026, 3, 10, 9)), 1);
  // Later the same day, even a second before midnight: refused, nothing stored.
  EXPECT_EQ(ClaimAt(Local(2026, 3, 10, 23, 59, 59)), 0);
  EXPECT_EQ(daily->claimedDays(), 1);
  // Just after midnight the next day opens.
  EXPECT_EQ(ClaimAt(Local(2026, 3, 11, 0, 0, 1)), 2);
  EXPECT_EQ(ClaimAt(Local(2026, 3, 12, 20)), 3);
  EXPECT_EQ(daily->claimedDays(), 3);
}

TEST_F(DailyRewardsTest, AMissedDayRestartsTheStreak) {
  ClaimAt(Local(2026, 3, 10, 9));
  ClaimAt(Local(2026, 3, 11, 9));
  now = Local(2026, 3, 13, 9);  // the 12th was missed
  EXPECT_EQ(daily->claimedDays(), 0);
  EXPECT_EQ(daily->nextDay(), 1);
  EXPECT_EQ(ClaimAt(now), 1);
}

TEST_F(DailyRewardsTest, AClockMovedBackNeverOpensAnExtraClaim) {
  ClaimAt(Local(2026, 3, 10, 9));
  EXPECT_EQ(ClaimAt(Local(2026, 3, 9, 9)), 0);
  EXPECT_EQ(ClaimAt(Local(2025, 12, 31, 9)), 0);
  EXPECT_GT(daily->timeUntilNextClaim().count(), 24 * 3600);  // waits for the 11th
  // Back to the real date: still the same day, still refused; the next day continues.
  EXPECT_EQ(ClaimAt(Local(2026, 3, 10, 18)), 0);
  EXPECT_EQ(ClaimAt(Local(2026, 3, 11, 9)), 2);
}

TEST_F(DailyRewardsTest, TheBoardStartsOverAfterItsLastDay) {
  for (int d = 0; d < 7; ++d) EXPECT_EQ(ClaimAt(Local(2026, 3, 10 + d, 12)), d + 1);
  EXPECT_EQ(daily->claimedDays(), 7);  // the full board stays shown on the last day
  EXPECT_EQ(ClaimAt(Local(2026, 3, 17, 12)), 1);
  EXPECT_EQ(daily->claimedDays(), 1);
}

TEST_F(DailyRewardsTest, CountdownToLocalMidnight) {
  EXPECT_EQ(daily->countdownText(), "00:00:00");  // open now
  ClaimAt(Local(2026, 3, 10, 18, 30, 15));
  EXPECT_EQ(daily->countdownText(), "05:29:45");
  now = Local(2026, 3, 10, 23, 59, 59);
  EXPECT_EQ(daily->countdownText(), "00:00:01");
  now = Local(2026, 3, 11, 0, 0, 0);
  EXPECT_EQ(daily->countdownText(), "00:00:00");
  EXPECT_TRUE(daily->canClaim());
}

TEST_F(DailyRewardsTest, StateLivesInTheStoreAndBadValuesAreClamped) {
  ClaimAt(Local(2026, 3, 10, 9));
  ClaimAt(Local(2026, 3, 11, 9));
  // A fresh component on the same store continues the streak.
  auto& other = eng::CreateObject("Again").AddComponent<eng::DailyRewards>();
  other.rewards = daily->rewards;
  now = Local(2026, 3, 12, 9);
  EXPECT_EQ(other.nextDay(), 3);
  // A board day outside the board reads as a finished board, never out of range.
  eng::PlayerPrefs::SetInt(other.keyPrefix + "Day", 99);
  EXPECT_EQ(other.nextDay(), 1);
  eng::PlayerPrefs::SetInt(other.keyPrefix + "Day", -4);
  EXPECT_EQ(other.nextDay(), 1);
  // An empty board never claims.
  other.rewards.clear();
  EXPECT_FALSE(other.canClaim());
  EXPECT_FALSE(other.Claim());
  EXPECT_EQ(other.GetReward(1), nullptr);
}

// A stored date beyond the calendar (an edited or damaged store) neither overflows
// nor opens a claim: it reads as the calendar's last day.
TEST_F(DailyRewardsTest, AStoredDateAtTheIntegerLimitsIsReadInsideTheCalendar) {
  now = Local(2026, 5, 4, 10);
  eng::PlayerPrefs::SetInt(daily->keyPrefix + "LastDate", INT_MAX);
  eng::PlayerPrefs::SetInt(daily->keyPrefix + "Day", 3);
  EXPECT_FALSE(daily->canClaim());
  EXPECT_GT(daily->timeUntilNextClaim().count(), 0);
  EXPECT_FALSE(daily->countdownText().empty());
  eng::PlayerPrefs::SetInt(daily->keyPrefix + "LastDate", INT_MIN);
  EXPECT_TRUE(daily->canClaim());
  EXPECT_EQ(daily->claimedDays(), 0);
}

}  // namespace
