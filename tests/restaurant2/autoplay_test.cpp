// Every level at every star tier, played through the same taps a player makes (the
// balance report's player, a tap every 0.35 s), from the store a player reaching it
// would have: no upgrades, no boosters, the plates the levels before unlocked.
#include <gtest/gtest.h>

#include <cstdio>

#include "balance/Players.h"
#include "restaurant2/Data.h"

namespace {

TEST(Res2AutoPlay, EveryLevelIsWonAtEveryStarTier) {
  for (int level = 1; level <= r2::LevelCount(); ++level)
    for (int tier = 0; tier < r2::kStarTiers; ++tier) {
      const bal::Outcome o = bal::PlayRes2(level, tier, 0.35f, 1);
      std::printf("level %2d tier %d: %-8s coins %3d taps %3d\n", level, tier,
                  o.won ? "complete" : "FAILED", o.coins, o.taps);
      EXPECT_TRUE(o.won) << "level " << level << " tier " << tier;
    }
}

}  // namespace
