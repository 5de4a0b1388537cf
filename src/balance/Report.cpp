/*
 * Finds, for each level and kind of play, the slowest reaction time that still wins, and presents
 * the results. AllTasks lists the work, RunReport spreads it over forked processes, and Measure
 * runs the search in each by calling Play for one reaction and seed at a time. The rows come back
 * in task order and feed the table, the CSV and the curve check, which work on rows alone and play
 * nothing.
 */
#include "balance/Report.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "balance/Players.h"
#include "restaurant2/Data.h"

namespace bal {

namespace {

constexpr int kRes1Levels = 15;

Outcome Play(const Task& t, float reaction, std::uint64_t seed) {
  if (t.line.restaurant == 1) return PlayRes1(t.level, t.line.tier == 1, reaction, seed);
  return PlayRes2(t.level, t.line.tier, reaction, seed);
}

// A Restaurant 1 play can earn three stars at once. In Restaurant 2 a win adds one star to those
// already held, so only a win at tier 2 reaches three.
bool ThreeStars(const Task& t, const Outcome& o) {
  return o.won && (t.line.restaurant == 1 ? o.stars >= 3 : t.line.tier == 2);
}

// Winning at the last reaction tried gives just a lower bound, as nothing slower was played: with
// 4.0 as the slowest, 4.0 prints ">=4.00" and 2.2 prints "2.20".
std::string Seconds(float s, float slowest) {
  if (s <= 0) return "none";
  char b[16];
  std::snprintf(b, sizeof b, s >= slowest ? ">=%.2f" : "%.2f", static_cast<double>(s));
  return b;
}

}  // namespace

std::string Line::Name() const {
  if (restaurant == 1) return tier == 0 ? "R1 first play" : "R1 replay";
  return "R2 tier " + std::to_string(tier);
}

std::vector<Task> AllTasks() {
  std::vector<Task> tasks;
  for (int replay = 0; replay < 2; ++replay)
    for (int level = 1; level <= kRes1Levels; ++level) tasks.push_back({{1, replay}, level});
  for (int tier = 0; tier < r2::kStarTiers; ++tier)
    for (int level = 1; level <= r2::LevelCount(); ++level) tasks.push_back({{2, tier}, level});
  return tasks;
}

Row Measure(const Task& task, const ReportOptions& options) {
  Row row{task.line, task.level};
  const auto& rt = options.reactions;
  std::map<size_t, std::vector<Outcome>> played;
  // Plays all seeds for one reaction the first time it is asked for and keeps the outcomes, so the
  // coin average and the three-star search reuse them. The returned references stay valid because
  // a std::map does not move its entries.
  auto plays = [&](size_t i) -> const std::vector<Outcome>& {
    auto it = played.find(i);
    if (it != played.end()) return it->second;
    std::vector<Outcome> v;
    for (std::uint64_t seed : options.seeds) v.push_back(Play(task, rt[i], seed));
    return played[i] = v;
  };
  // One failing seed is enough to reject a reaction. An empty seed list holds trivially.
  auto all = [&](size_t i, bool stars) {
    for (const Outcome& o : plays(i))
      if (!(stars ? ThreeStars(task, o) : o.won)) return false;
    return true;
  };
  // The slowest reaction that holds, searched on the sorted list: the quicker a player,
  // the better they do.
  auto slowest = [&](bool stars, size_t below) -> int {
    int lo = -1, hi = static_cast<int>(below);  // all(lo) holds (or lo = -1); hi fails
    // The slowest candidate is tried first, which settles an easy level with a single round of
    // plays.
    if (below > 0 && all(below - 1, stars)) return static_cast<int>(below) - 1;
    // Halves the range between a holding and a failing index. With 28 reactions that hold up to
    // index 10, the middles 13, 6, 9, 11 and 10 are tried and 10 is returned; -1 means that even
    // the quickest fails.
    while (hi - lo > 1) {
      int mid = (lo + hi) / 2;
      if (all(static_cast<size_t>(mid), stars))
        lo = mid;
      else
        hi = mid;
    }
    return lo;
  };
  const int w = slowest(false, rt.size());
  if (w < 0) return row;
  row.win = rt[static_cast<size_t>(w)];
  int coins = 0;
  for (const Outcome& o : plays(static_cast<size_t>(w))) coins += o.coins;
  // Integer division drops the fraction of the mean; the lower bound of 1 avoids dividing by zero
  // when there are no seeds.
  row.coins = coins / static_cast<int>(std::max<size_t>(1, options.seeds.size()));
  const bool hasStars = task.line.restaurant == 1 || task.line.tier == 2;
  if (hasStars && options.stars) {
    // Three stars imply a win, so nothing slower than the winning reaction needs trying. A value
    // of 0 stays in the row if no reaction earns them.
    const int s = slowest(true, static_cast<size_t>(w) + 1);
    if (s >= 0) row.threeStars = rt[static_cast<size_t>(s)];
  }
  return row;
}

std::vector<Row> RunReport(const std::vector<Task>& tasks, const ReportOptions& options) {
  // Every task runs in a process of its own, so that nothing a play leaves behind in the
  // process (the kitchens keep some state in statics) changes another task's result;
  // up to `jobs` run at once and each sends its row back through a pipe.
  std::vector<Row> rows(tasks.size());
  // Filled in beforehand, so a child that ends without sending anything still leaves a row with
  // its level and zeros.
  for (size_t i = 0; i < tasks.size(); ++i) rows[i] = Row{tasks[i].line, tasks[i].level};
  struct Child {
    size_t task;
    int fd;
  };
  std::map<pid_t, Child> running;
  auto reap = [&] {
    int status = 0;
    // Waits for the exit before reading, which works because one short line fits in the pipe's
    // buffer. A child with more to send than the pipe holds would block in write and never exit.
    const pid_t pid = wait(&status);
    auto it = running.find(pid);
    if (it == running.end()) return;
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(it->second.fd, buf, sizeof buf)) > 0;)
      text.append(buf, static_cast<size_t>(n));
    close(it->second.fd);
    std::istringstream in(text);
    Row& r = rows[it->second.task];
    in >> r.win >> r.threeStars >> r.coins;
    running.erase(it);
  };
  const size_t jobs = static_cast<size_t>(std::max(1, options.jobs));
  for (size_t i = 0; i < tasks.size(); ++i) {
    while (running.size() >= jobs) reap();
    int p[2];
    if (pipe(p) != 0) {
      rows[i] = Measure(tasks[i], options);
      continue;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      close(p[0]);
      const Row r = Measure(tasks[i], options);
      char line[96];
      // Three decimals are sent, so a finer reaction time would come back rounded and might no
      // longer compare equal to the slowest one in Table.
      const int n = std::snprintf(line, sizeof line, "%.3f %.3f %d\n", static_cast<double>(r.win),
                                  static_cast<double>(r.threeStars), r.coins);
      const bool ok = write(p[1], line, static_cast<size_t>(n)) == n;
      // Leaves without running exit handlers or flushing output buffers inherited from the parent,
      // which would otherwise be written twice.
      _exit(ok ? 0 : 1);
    }
    // The parent must give up its write end, or the read loop in reap would never see the end of
    // the data.
    close(p[1]);
    // If no process can be started, the task is measured here instead, as after a failed pipe, so
    // the report stays complete.
    if (pid < 0) {
      close(p[0]);
      rows[i] = Measure(tasks[i], options);
      continue;
    }
    running[pid] = {i, p[0]};
  }
  while (!running.empty()) reap();
  return rows;
}

std::string Table(const std::vector<Row>& rows, const ReportOptions& options) {
  // Relies on the reactions being sorted with the slowest last. In the star column "-" means such
  // a play cannot earn three stars, "none" that no tried reaction did.
  const float slowest = options.reactions.empty() ? 0.f : options.reactions.back();
  std::string s = "line            level   wins at   3 stars at   coins\n";
  for (const Row& r : rows) {
    const bool hasStars = r.line.restaurant == 1 || r.line.tier == 2;
    char b[160];
    std::snprintf(b, sizeof b, "%-15s %5d   %7s   %10s   %5d\n", r.line.Name().c_str(), r.level,
                  Seconds(r.win, slowest).c_str(),
                  hasStars ? Seconds(r.threeStars, slowest).c_str() : "-", r.coins);
    s += b;
  }
  return s;
}

// Keeps the plain numbers: a level never won is 0.00, and the upper end of the range carries no
// mark.
std::string Csv(const std::vector<Row>& rows) {
  std::string s = "restaurant,line,level,win_reaction_s,three_star_reaction_s,coins\n";
  for (const Row& r : rows) {
    char b[160];
    std::snprintf(b, sizeof b, "%d,%s,%d,%.2f,%.2f,%d\n", r.line.restaurant, r.line.Name().c_str(),
                  r.level, static_cast<double>(r.win), static_cast<double>(r.threeStars), r.coins);
    s += b;
  }
  return s;
}

std::vector<std::string> CurveProblems(const std::vector<Row>& rows, const Curve& curve,
                                       bool checkEnds) {
  std::map<std::string, std::vector<const Row*>> lines;
  for (const Row& r : rows) lines[r.line.Name()].push_back(&r);
  std::vector<std::string> out;
  char b[200];
  for (auto& [name, list] : lines) {
    // Sorting by level makes the end checks and neighbour comparisons independent of the order of
    // the rows.
    std::sort(list.begin(), list.end(),
              [](const Row* a, const Row* c) { return a->level < c->level; });
    for (const Row* r : list)
      if (r->win <= 0) {
        std::snprintf(b, sizeof b, "%s level %d is never won", name.c_str(), r->level);
        out.push_back(b);
      }
    if (checkEnds && list.front()->level == 1 && list.front()->win < curve.firstAtLeast) {
      std::snprintf(b, sizeof b,
                    "%s level 1 is lost by a beginner: won only up to %.2f s, not %.1f s",
                    name.c_str(), static_cast<double>(list.front()->win),
                    static_cast<double>(curve.firstAtLeast));
      out.push_back(b);
    }
    // The last row is whichever level is highest in the list, so a report on some of the levels
    // should pass checkEnds as false.
    if (checkEnds && list.back()->win > curve.lastAtMost) {
      std::snprintf(b, sizeof b, "%s level %d is won at %.2f s between taps, slower than %.1f",
                    name.c_str(), list.back()->level, static_cast<double>(list.back()->win),
                    static_cast<double>(curve.lastAtMost));
      out.push_back(b);
    }
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      const Row& a = *list[i];
      const Row& c = *list[i + 1];
      // With a step of 0.15 and the next level won at 1.00 s, the bound is 0.85 s: 0.80 is
      // reported and 0.85 is not, the small margin absorbing float rounding. Levels never won are
      // skipped, having been reported above.
      if (a.win > 0 && c.win > 0 && a.win < c.win * (1.f - curve.step) - 1e-4f) {
        std::snprintf(b, sizeof b, "%s level %d (%.2f s) is harder than level %d (%.2f s)",
                      name.c_str(), a.level, static_cast<double>(a.win), c.level,
                      static_cast<double>(c.win));
        out.push_back(b);
      }
    }
  }
  return out;
}

}  // namespace bal
