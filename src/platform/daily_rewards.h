// Daily rewards: a board of days with growing rewards, one claim per calendar day of
// the player's local time. Claiming on the day after the last claim continues the
// streak (after the last day of the board it starts over at day 1); missing a day
// restarts it at day 1. A clock set backwards never opens an extra claim: a claim
// needs a local day later than the last claimed one.
//
// The component keeps its own state in the preference store under `keyPrefix`
// ("<prefix>LastDate": local day number of the last claim, "<prefix>Day": board day
// of that claim) and reads the time from eng::WallClock, so tests move the clock.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace eng {

struct DailyReward {
  std::string unit;  // what the amount counts ("coins", "gems"); the game decides
  int amount = 0;
};

class DailyRewards : public Behaviour<DailyRewards> {
 public:
  std::vector<DailyReward> rewards;  // the board: day 1 first
  std::string keyPrefix = "DailyRewards_";

  // Raised after each claim with the board day (1-based) just claimed; the state is
  // already stored when listeners run.
  Event<int> onClaimPrize;

  // True when a claim is open now.
  bool canClaim() const;
  // The board day (1-based) that the next claim grants; 0 when the board is empty.
  int nextDay() const;
  // The number of board days already claimed in the running streak (0 after a missed
  // day, and on a fresh store).
  int claimedDays() const;
  // Claims the open day: stores the new state, then raises onClaimPrize. Refused
  // (false, nothing changes) when no claim is open.
  bool Claim();
  // Time until the next claim opens (the local midnight after the last claim's day);
  // zero while a claim is open.
  std::chrono::seconds timeUntilNextClaim() const;
  // TimeUntilNextClaim as "HH:MM:SS" (hours may exceed 24 after a clock change).
  std::string countdownText() const;
  // The reward of a board day (1-based), or nullptr outside the board.
  const DailyReward* GetReward(int day) const;

  // Days since 1970-01-01 of the local calendar date at `t`.
  static int LocalDayNumber(WallClock::TimePoint t);

 private:
  std::string lastDateKey() const { return keyPrefix + "LastDate"; }
  std::string dayKey() const { return keyPrefix + "Day"; }
  bool hasClaimed() const;
  int lastDate() const;
  int lastBoardDay() const;  // clamped into 0..board size
};

}  // namespace eng
