// Plays levels through the same station taps a player makes (the balance report's
// player): a quick player wins every level, one who dawdles between taps loses.
#include <gtest/gtest.h>

#include <cstdio>

#include "balance/Players.h"

namespace r1test {
namespace {

TEST(Autoplay, AQuickPlayerWinsEveryLevel) {
  for (int level = 1; level <= 15; ++level) {
    const bal::Outcome o = bal::PlayRes1(level, false, 0.f, static_cast<std::uint64_t>(level));
    EXPECT_TRUE(o.won) << "level " << level;
    std::printf("level %2d: %s, stars %d, coins %d\n", level, o.won ? "won" : "LOST", o.stars,
                o.coins);
  }
}

TEST(Autoplay, APlayerWhoDawdlesLoses) {
  for (int level : {4, 12})
    EXPECT_FALSE(bal::PlayRes1(level, true, 12.f, static_cast<std::uint64_t>(level)).won)
        << "level " << level;
}

}  // namespace
}  // namespace r1test
