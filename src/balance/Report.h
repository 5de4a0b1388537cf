// The balance report: for every level (and Restaurant 2 star tier, Restaurant 1 first
// play and replay) the slowest reaction time, the pause between taps, at which the
// autoplay players still win on every seed, the slowest at which they still earn three
// stars, and the coins the slowest winner earns. The designed curve is checked on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bal {

struct Line {
  int restaurant = 1;        // 1 or 2
  int tier = 0;              // Restaurant 1: 0 first play, 1 replay; Restaurant 2: the star tier
  std::string Name() const;  // "R1 first play", "R2 tier 2", ...
};

struct Row {
  Line line;
  int level = 0;
  float win = 0;         // slowest reaction that wins on every seed; 0 when none does
  float threeStars = 0;  // slowest that earns three stars; 0 when none does (or no such play)
  int coins = 0;         // mean coins the slowest winner earns
};

struct ReportOptions {
  // The reaction times tried, quickest first; neighbours about 10 % apart, finer than the
  // 15 % the curve allows between levels.
  std::vector<float> reactions = {0.3f,  0.33f, 0.36f, 0.4f,  0.44f, 0.48f, 0.53f,
                                  0.58f, 0.64f, 0.7f,  0.77f, 0.85f, 0.93f, 1.0f,
                                  1.1f,  1.2f,  1.3f,  1.45f, 1.6f,  1.8f,  2.0f,
                                  2.2f,  2.4f,  2.7f,  3.0f,  3.3f,  3.6f,  4.0f};
  std::vector<std::uint64_t> seeds = {1, 2, 3};
  int jobs = 1;       // worker processes
  bool stars = true;  // also search the three-star reaction time
};

struct Task {
  Line line;
  int level = 0;
};

// Every task of the whole game: Restaurant 1's levels in both plays, Restaurant 2's
// levels at every tier.
std::vector<Task> AllTasks();
// Measures one task in this process.
Row Measure(const Task& task, const ReportOptions& options);
// Measures the tasks, `options.jobs` at a time in worker processes; rows in task order.
std::vector<Row> RunReport(const std::vector<Task>& tasks, const ReportOptions& options);

// The table for a terminal and the same as CSV.
std::string Table(const std::vector<Row>& rows, const ReportOptions& options);
std::string Csv(const std::vector<Row>& rows);

// What the designed curve asks of each line: level 1 won at >= 1.8 s between taps, the
// last level needing <= 0.8 s, and no level harder than the next by more than 15 % (its
// reaction time at least 0.85 of the next one's). One sentence per breach.
struct Curve {
  float firstAtLeast = 1.8f;
  float lastAtMost = 0.8f;
  float step = 0.15f;
};
std::vector<std::string> CurveProblems(const std::vector<Row>& rows, const Curve& curve = {},
                                       bool checkEnds = true);

}  // namespace bal
