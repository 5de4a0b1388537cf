// Every level at every star tier, played through the same taps a player makes, from the
// store a player reaching it would have: no upgrades, no boosters, the plates the
// levels before unlocked. Prints one line per play.
#include "autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using r2test::AutoPlayer;
using r2test::Res2;

struct Result {
  bool complete = false;
  int coins = 0, tips = 0, served = 0, happy = 0, trash = 0, timeLeft = 0, customers = 0;
  std::string goal;  // what the second objective asked and what was reached
};

std::string Goal(const r2::GameplayManager& gm) {
  using T = r2::Objective::objectType;
  const auto& o = gm.objective();
  switch (o.ObjectTypeTwo) {
    case T::CustomerBase:
      return "served " + std::to_string(gm.CustomerServedInThisLevel) + "/" +
             std::to_string(o.CustomersToServe);
    case T::HappyCustomer:
      return "happy " + std::to_string(gm.HappyCustomerServed) + "/" +
             std::to_string(o.CustomersToServeHappy);
    case T::Coins:
      return "coins " + std::to_string(gm.CoinsInThisLevel + gm.TipCollected) + "/" +
             std::to_string(o.CoinsToEarn);
    default:
      return "?";
  }
}

Result PlayLevel(int level, int tier) {
  Res2 k;
  core::Keys::unlockRes2Level.Set(level);
  // Plates: one on level 1, two from level 2, three from the first play of level 8, four
  // after its second play.
  int plates = level == 1 ? 1 : level < 8 ? 2 : (level == 8 ? 2 + tier : 3);
  core::Keys::UnlockPlates.Set(std::min(plates, 4));
  core::Keys::tutorial1.Set(level == 1 && tier == 0 ? 0 : (level == 13 && tier == 0 ? 1 : 2));
  k.Level(level, tier);
  float gap = std::getenv("R2_TAP_GAP") ? std::stof(std::getenv("R2_TAP_GAP")) : 0.35f;
  AutoPlayer bot(k, gap);
  bot.Play();
  auto& gm = k.gm();
  Result r;
  r.complete = gm.resultPaid() && eng::PlayerPrefs::GetInt(core::Keys::Res2Star(level)) == tier + 1;
  r.coins = gm.CoinsInThisLevel;
  r.tips = gm.TipCollected;
  r.served = gm.CustomerServedInThisLevel;
  r.happy = gm.HappyCustomerServed;
  r.trash = gm.TrashInThisLevel;
  r.timeLeft = gm.TimeInThisLevel;
  r.customers = gm.TotalCustomerInThisLevel;
  r.goal = Goal(gm);
  return r;
}

TEST(Res2AutoPlay, EveryLevelIsWonAtEveryStarTier) {
  int levels = r2::LevelCount();
  for (int level = 1; level <= levels; ++level)
    for (int tier = 0; tier < r2::kStarTiers; ++tier) {
      Result r = PlayLevel(level, tier);
      std::printf(
          "level %2d tier %d: %-8s %-18s coins %3d tips %3d served %2d of %2d happy %2d trash %d\n",
          level, tier, r.complete ? "complete" : "FAILED", r.goal.c_str(), r.coins, r.tips,
          r.served, r.customers, r.happy, r.trash);
      EXPECT_TRUE(r.complete) << "level " << level << " tier " << tier;
    }
}

}  // namespace
