#include "frontend/BackKey.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/time.h"

namespace fe {

void BackKey::Update() {
  if (!eng::Input::GetKeyDown(eng::Key::Escape)) return;
  static const eng::Engine* lastEngine = nullptr;
  static long lastFrame = -1;
  eng::Engine& engine = eng::Engine::Current();
  if (lastEngine == &engine && lastFrame == eng::Time::frameCount()) return;
  auto* button = GetComponent<eng::Button>();
  if (!button || !button->interactable) return;
  if (engine.ClickTarget(gameObject().position()) != &gameObject()) return;  // covered
  lastEngine = &engine;
  lastFrame = eng::Time::frameCount();
  button->Click();
}

}  // namespace fe
