// One engine frame of a busy scene: 2,000 objects whose components all update, 500
// timed calls waiting, and 200 tweens running. Goal: under 40 us per frame.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kPendingCalls = 500;
constexpr int kTweens = 200;

// A small per-frame job, as a patience bar or a walking customer does.
struct Drift : eng::Behaviour<Drift> {
  float speed = 1;
  void Update() override { transform().localRotation += speed * eng::Time::deltaTime(); }
};

void BM_EngineFrame(benchmark::State& state) {
  eng::Engine engine;
  std::vector<Drift*> drifts;
  for (int i = 0; i < kObjects; ++i) {
    auto& o = eng::CreateObject("Object" + std::to_string(i));
    o.transform.localPosition = {static_cast<float>(i % 40) * 30 - 600,
                                 static_cast<float>(i / 40) * 14 - 350};
    drifts.push_back(&o.AddComponent<Drift>());
  }
  engine.Frame(1.f / 60);
  // Calls far in the future stay pending for the whole run.
  for (int i = 0; i < kPendingCalls; ++i)
    drifts[static_cast<size_t>(i)]->Invoke("Arrive", 1e6f + static_cast<float>(i), [] {});
  for (int i = 0; i < kTweens; ++i) {
    eng::GameObject& target = drifts[static_cast<size_t>(kObjects - 1 - i)]->gameObject();
    eng::Tween::Scale(target, {2, 2}, 1.f).SetLoops(-1, true).SetEase(eng::Ease::OutBounce);
  }
  engine.Frame(1.f / 60);

  for (auto _ : state) engine.Frame(1.f / 60);

  state.counters["objects"] = kObjects;
  state.counters["pending_calls"] = kPendingCalls;
  state.counters["tweens"] = eng::Tween::activeCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
