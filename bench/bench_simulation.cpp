// Headless simulation of whole levels, as the tests and the scripted runs play them:
// frames of 1/60 s from the level's load until its result is declared (customers come,
// wait and leave with nobody serving them). Goal: at least 5,000 times real time in
// each kitchen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "core/GamePlayValues.h"
#include "core/Keys.h"
#include "game/game.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/Content.h"
#include "restaurant2/GameplayManager.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kGoal = 5000;
constexpr double kLimitSeconds = 900;  // a level that never ends stops here

struct Run {
  double gameSeconds = 0;
  double wallSeconds = 0;
  bool ended = false;
};

template <class Setup, class Ended>
Run Simulate(Setup setup, Ended ended) {
  core::GamePlayValues::ResetLevelFlags();
  eng::Engine engine;
  engine.SetWallClock(
      [] { return std::chrono::system_clock::time_point{} + std::chrono::hours(1); });
  cook::RegisterAllScenes();
  setup();
  Run run;
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (; frames * kFrame < kLimitSeconds; ++frames) {
    engine.Frame(kFrame);
    if (frames > 2 && ended()) {
      run.ended = true;
      break;
    }
  }
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.gameSeconds = static_cast<double>(frames) * kFrame;
  core::GamePlayValues::ResetLevelFlags();
  eng::Time::SetTimeScale(1);
  return run;
}

void Report(benchmark::State& state, const char* what, const Run& r) {
  double ratio = r.gameSeconds / r.wallSeconds;
  state.counters["game_s"] = r.gameSeconds;
  state.counters["x_real_time"] = ratio;
  state.counters["ended"] = r.ended;
  std::printf("%s: %.0f game seconds in %.1f ms, %.0fx real time (goal %.0fx)%s\n", what,
              r.gameSeconds, r.wallSeconds * 1e3, ratio, kGoal,
              r.ended ? "" : ", the level did not end");
}

// Restaurant 1, level 5 (past the tutorial and the first-play boosters; every dish
// already introduced, so no pop-up waits for a tap).
void BM_SimulateLevelRestaurant1(benchmark::State& state) {
  Run last;
  for (auto _ : state) {
    last = Simulate(
        [] {
          eng::PlayerPrefs::SetInt("levelNumber", 5);
          eng::PlayerPrefs::SetInt("unlockedLevels", 5);
          for (const auto& dish : r1::Res1Data().dishes) eng::PlayerPrefs::SetInt(dish.name, 1);
          eng::SceneManager::LoadScene("GamePlay_New");
        },
        [] {
          return core::GamePlayValues::islevelCompleted || core::GamePlayValues::isLevelFailed;
        });
  }
  Report(state, "simulated level, Restaurant 1 level 5", last);
}
BENCHMARK(BM_SimulateLevelRestaurant1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Restaurant 2, level 5.
void BM_SimulateLevelRestaurant2(benchmark::State& state) {
  Run last;
  for (auto _ : state) {
    last = Simulate(
        [] {
          core::Keys::CurrentLevel.Set(5);
          core::Keys::unlockRes2Level.Set(5);
          eng::SceneManager::LoadScene("GamePlay_Res2");
        },
        [] {
          auto* gm = r2::GameplayManager::instance.get();
          return gm && gm->GameEnd;
        });
  }
  Report(state, "simulated level, Restaurant 2 level 5", last);
}
BENCHMARK(BM_SimulateLevelRestaurant2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
