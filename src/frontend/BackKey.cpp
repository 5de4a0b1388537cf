/*
 * Each component polls for Escape in its own Update, but function statics holding the engine and
 * the frame number let just one of them act on a press. That one gathers the pressable components,
 * picks the one latest in the draw list and clicks its button. CloseButtonsTakeBackKey attaches
 * the component to buttons by exact object name.
 */
#include "frontend/BackKey.h"

#include <string_view>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/time.h"

namespace fe {

bool BackKey::Pressable() {
  if (!enabled() || !gameObject().activeInHierarchy()) return false;
  auto* button = GetComponent<eng::Button>();
  if (!button || !button->interactable) return false;
  return eng::Engine::current().ClickTarget(gameObject().position()) == &gameObject();
}

void BackKey::Update() {
  if (!eng::Input::GetKeyDown(eng::Key::Escape)) return;
  static const eng::Engine* lastEngine = nullptr;
  static long lastFrame = -1;
  eng::Engine& engine = eng::Engine::current();
  if (lastEngine == &engine && lastFrame == eng::Time::frameCount()) return;
  // Marked before the search, so a press that finds nothing pressable is used up too, and a panel
  // changed by the click cannot pass the same press on.
  lastEngine = &engine;
  lastFrame = eng::Time::frameCount();
  // The first back key to hear the press decides for all: of the pressable buttons
  // the one drawn last (on top) takes it.
  std::vector<BackKey*> pressable;
  for (BackKey* k : eng::FindObjectsOfType<BackKey>())
    if (k->Pressable()) pressable.push_back(k);
  if (pressable.empty()) return;
  BackKey* top = pressable.front();
  // With A and B pressable and B drawn before A, the later match overwrites the earlier one and A
  // wins.
  if (pressable.size() > 1) {
    for (const eng::DrawItem& item : engine.drawList())
      for (BackKey* k : pressable)
        if (item.object == &k->gameObject()) top = k;
  }
  top->GetComponent<eng::Button>()->Click();
}

void CloseButtonsTakeBackKey(eng::GameObject& root) {
  static constexpr std::string_view kNames[] = {"CloseButton", "Close", "OkButton", "Ok",
                                                "NoButton"};
  for (eng::Button* b : root.GetComponentsInChildren<eng::Button>(true)) {
    eng::GameObject& o = b->gameObject();
    bool closes = false;
    for (std::string_view n : kNames) closes = closes || o.name == n;
    if (closes && !o.GetComponent<BackKey>()) o.AddComponent<BackKey>();
  }
}

}  // namespace fe
