/*
 * Builds one lasting object whose line is switched each frame from the store's saving() flag; the
 * static handle tells EnsureSaveNotice that a notice is already alive.
 */
#include "frontend/SaveNotice.h"

#include "platform/prefs.h"
#include "ui/Layout.h"

namespace fe {

eng::Handle<SaveNotice> SaveNotice::instance;

void SaveNotice::Awake() { instance = handle<SaveNotice>(); }

void SaveNotice::OnDestroy() {
  // A notice that is no longer the registered one must leave its successor's handle alone.
  if (instance.get() == this) instance.reset();
}

void SaveNotice::Update() {
  eng::GameObject* o = line.get();
  if (!o) return;
  const bool show = !eng::PlayerPrefs::store().saving();
  if (o->activeSelf() != show) o->SetActive(show);
}

void EnsureSaveNotice() {
  if (SaveNotice::instance.get()) return;
  const ui::Tree tree = ui::Layout::Load("save_notice").Build();
  eng::GameObject& root = tree["SaveNotice"];
  root.AddComponent<SaveNotice>().line = tree.Handle("SaveNotice/Line");
  root.DontDestroyOnLoad();
}

}  // namespace fe
