#include "frontend/SaveNotice.h"

#include "platform/engine.h"
#include "platform/prefs.h"

namespace fe {

eng::Handle<SaveNotice> SaveNotice::instance;

void SaveNotice::Awake() { instance = handle<SaveNotice>(); }

void SaveNotice::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void SaveNotice::Update() {
  eng::GameObject* o = line.get();
  if (!o) return;
  const bool show = !eng::PlayerPrefs::Store().Saving();
  if (o->activeSelf() != show) o->SetActive(show);
}

void EnsureSaveNotice(const std::string& caption) {
  if (SaveNotice::instance.get()) return;
  eng::GameObject& root = eng::CreateObject("SaveNotice");
  root.transform.size = {eng::kDesignWidth, eng::kDesignHeight};
  root.AddComponent<eng::Canvas>().sortingOrder = 1000;  // above every screen
  eng::GameObject& bar = eng::CreateObject("Line", &root);
  bar.transform.localPosition = {0, eng::kDesignHeight / 2 - 17};
  bar.transform.size = {440, 30};
  auto& bg = bar.AddComponent<eng::Image>();
  bg.color = {0.f, 0.f, 0.f, 0.7f};
  bg.raycastTarget = false;  // never takes a tap meant for the screen below
  eng::GameObject& label = eng::CreateObject("Text", &bar);
  label.transform.size = {430, 28};
  auto& text = label.AddComponent<eng::Text>();
  text.text = caption;
  text.fontSize = 18;  // readable on a phone, like every text of the game
  text.color = eng::Color::White();
  bar.SetActive(false);
  auto& notice = root.AddComponent<SaveNotice>();
  notice.line = bar.handle();
  root.DontDestroyOnLoad();
}

}  // namespace fe
