// cookbalance: the balance report. Autoplay players of several reaction times play every
// level of both restaurants (every star tier of Restaurant 2, first plays and replays of
// Restaurant 1) on several seeds; the table goes to the terminal, the CSV and the chart
// into the output folder, and the designed curve is checked.
//
//   cookbalance [--out DIR] [--jobs N] [--seeds N] [--task RESTAURANT TIER LEVEL]
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/sdl/chart.h"
#include "balance/Report.h"
#include "platform/engine.h"

int main(int argc, char** argv) {
  std::string out = "balance";
  bal::ReportOptions options;
  options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "cookbalance: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") {
      out = value();
    } else if (a == "--jobs") {
      options.jobs = std::max(1, std::atoi(value().c_str()));
    } else if (a == "--task") {
      // One row only, for tuning: restaurant, tier (Restaurant 1: 0 first play, 1 replay), level.
      const int r = std::atoi(value().c_str()), t = std::atoi(value().c_str());
      const int l = std::atoi(value().c_str());
      options.stars = false;
      const bal::Row row = bal::RunReport({bal::Task{{r, t}, l}}, options).front();
      std::printf("%.3f %d\n", static_cast<double>(row.win), row.coins);
      return 0;
    } else if (a == "--seeds") {
      options.seeds.clear();
      for (int s = std::max(1, std::atoi(value().c_str())), k = 1; k <= s; ++k)
        options.seeds.push_back(static_cast<std::uint64_t>(k));
    } else {
      std::cerr << "usage: cookbalance [--out DIR] [--jobs N] [--seeds N]\n";
      return a == "--help" || a == "-h" ? 0 : 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const std::vector<bal::Row> rows = bal::RunReport(bal::AllTasks(), options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::cout << bal::Table(rows, options);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::ofstream(out + "/balance.csv") << bal::Csv(rows);
  std::string why = app::WriteBalanceChart(rows, out + "/balance.png");
  if (!why.empty()) std::cerr << "cookbalance: the chart was not written: " << why << "\n";
  std::cout << "\nWritten: " << out << "/balance.csv, " << out << "/balance.png\n";
  const auto problems = bal::CurveProblems(rows);
  if (problems.empty()) {
    std::cout << "The curve holds on every line.\n";
  } else {
    std::cout << "Where the curve does not hold:\n";
    for (const auto& p : problems) std::cout << "  " << p << "\n";
  }
  std::printf("balance_run_seconds %.1f (%zu seeds, %d jobs)\n", seconds, options.seeds.size(),
              options.jobs);
  SDL_Quit();
  return why.empty() ? 0 : 1;
}
