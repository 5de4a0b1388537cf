// The designed difficulty curve, measured on a few levels with the balance report's own
// autoplay players and seeds (the full report is scripts/balance).
#include <gtest/gtest.h>

#include "balance/Report.h"

namespace {

bal::ReportOptions Options() {
  bal::ReportOptions o;
  o.stars = false;
  o.jobs = 2;
  return o;
}

// A beginner who waits 1.8 s between taps wins the first level of each restaurant, and
// the last level needs a quick player.
TEST(BalanceCurve, BeginnersWinLevelOneAndTheLastLevelNeedsAQuickPlayer) {
  const auto rows =
      bal::RunReport({{{1, 0}, 1}, {{2, 0}, 1}, {{1, 0}, 15}, {{2, 2}, 15}}, Options());
  EXPECT_GE(rows[0].win, 1.8f) << rows[0].line.Name();
  EXPECT_GE(rows[1].win, 1.8f) << rows[1].line.Name();
  for (const bal::Row& r : {rows[2], rows[3]}) {
    EXPECT_GT(r.win, 0.f) << r.line.Name() << " level 15 is never won";
    EXPECT_LE(r.win, 0.8f) << r.line.Name();
  }
}

// Neighbouring levels where the curve used to break: Restaurant 1's replays of levels
// 11 and 12 were never won, Restaurant 2's third tier spiked at level 11. Each is no
// harder than the next by more than 15 %.
TEST(BalanceCurve, NoLevelIsMuchHarderThanTheNext) {
  const auto opts = Options();
  const auto rows = bal::RunReport({{{1, 1}, 11}, {{1, 1}, 12}, {{2, 2}, 11}, {{2, 2}, 12}}, opts);
  std::string problems;
  for (const auto& p : bal::CurveProblems(rows, {}, false)) problems += p + "\n";
  EXPECT_EQ(problems, "") << bal::Table(rows, opts);
}

}  // namespace
