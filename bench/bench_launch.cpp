// Launch to a usable main menu on a fresh install, headless, with the simulated SDKs at
// their default latencies. The player's own time is left out: the terms box is ticked
// and accepted, the consent form answered and any launch ad closed the moment each can
// be. Counters: sim_s is the game's own clock from launch to the menu (goal: under
// 1 s), frames the frames it took; the time column is the processor's work for it.
#include <benchmark/benchmark.h>

#include "frontend/menu/UIMainMenu.h"
#include "game/game.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Clicks the button at `path` when it is shown and takes clicks; true when it did.
bool ClickIfReady(const char* path) {
  eng::GameObject* o = eng::FindByPath(path);
  if (!o || !o->activeInHierarchy()) return false;
  if (auto* t = o->GetComponent<eng::Toggle>()) {
    if (!t->isOn()) t->SetIsOn(true);
    return true;
  }
  auto* b = o->GetComponent<eng::Button>();
  if (!b || !b->interactable) return false;
  b->Click();
  return true;
}

bool MenuUsable() {
  return eng::SceneManager::activeScene().name == "UIMainMenu" && fe::UIMainMenu::Instance.get();
}

void BM_LaunchToMenu(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    eng::Engine engine;
    cook::RegisterAllScenes();
    eng::SceneManager::LoadScene(0);
    frames = 0;
    bool agreed = false;
    while (!MenuUsable() && frames < 60 * 60) {
      engine.Frame(kFrame);
      ++frames;
      ClickIfReady("Canvas/TermsPanel/PopUp/AcceptToggle");
      if (!agreed) agreed = ClickIfReady("Canvas/TermsPanel/PopUp/Accept");
      ClickIfReady("ConsentForm/Box/Accept");
      ClickIfReady("AdsPlugin/TestAd/CloseButton");  // a launch ad, closed at once
    }
    if (!MenuUsable()) state.SkipWithError("the menu was never reached");
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["sim_s"] = static_cast<double>(frames) * kFrame;
}
BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond);

}  // namespace
