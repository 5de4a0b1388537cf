#include "platform/daily_rewards.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/prefs.h"

namespace eng {
namespace {

// Proleptic Gregorian calendar <-> day numbers (days since 1970-01-01).
int DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int z, int& y, int& m, int& d) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2);
}

// The instant of local midnight at the start of a local day number.
WallClock::TimePoint LocalMidnight(int dayNumber) {
  std::tm tm{};
  int y, m, d;
  CivilFromDays(dayNumber, y, m, d);
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_isdst = -1;  // let the zone decide
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// 2199-12-30: the system clock counts nanoseconds and ends in 2262.
constexpr int kLastDayNumber = 84'004;

}  // namespace

int DailyRewards::LocalDayNumber(WallClock::TimePoint t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

bool DailyRewards::hasClaimed() const { return PlayerPrefs::HasKey(lastDateKey()); }

// A stored date outside the calendar the clock can hold (1970 to the end of 2199,
// with room for the day after) is read as its nearest end.
int DailyRewards::lastDate() const {
  return std::clamp(PlayerPrefs::GetInt(lastDateKey(), 0), 0, kLastDayNumber);
}

int DailyRewards::lastBoardDay() const {
  const int n = static_cast<int>(rewards.size());
  return std::clamp(PlayerPrefs::GetInt(dayKey(), 0), 0, n);
}

bool DailyRewards::canClaim() const {
  if (rewards.empty()) return false;
  if (!hasClaimed()) return true;
  return LocalDayNumber(WallClock::now()) > lastDate();
}

int DailyRewards::claimedDays() const {
  if (rewards.empty() || !hasClaimed()) return 0;
  const int today = LocalDayNumber(WallClock::now());
  const int last = lastDate();
  if (today > last + 1) return 0;  // a day was missed: the streak is over
  const int day = lastBoardDay();
  const int n = static_cast<int>(rewards.size());
  // A finished board starts over once the next claim opens.
  if (day >= n && today > last) return 0;
  return day;
}

int DailyRewards::nextDay() const {
  if (rewards.empty()) return 0;
  const int n = static_cast<int>(rewards.size());
  return claimedDays() % n + 1;
}

bool DailyRewards::Claim() {
  if (!canClaim()) return false;
  const int day = nextDay();
  // The claim and what its listeners grant for it are one commit: a crash never keeps
  // a marked claim without its coins.
  PrefTransaction claim;
  PlayerPrefs::SetInt(lastDateKey(), LocalDayNumber(WallClock::now()));
  PlayerPrefs::SetInt(dayKey(), day);
  onClaimPrize.Invoke(day);
  return true;
}

std::chrono::seconds DailyRewards::timeUntilNextClaim() const {
  if (rewards.empty() || canClaim()) return std::chrono::seconds(0);
  const auto opens = LocalMidnight(lastDate() + 1);
  const auto left = std::chrono::ceil<std::chrono::seconds>(opens - WallClock::now());
  return std::max(left, std::chrono::seconds(0));
}

std::string DailyRewards::countdownText() const {
  const long long s = timeUntilNextClaim().count();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

const DailyReward* DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(day - 1)];
}

}  // namespace eng
