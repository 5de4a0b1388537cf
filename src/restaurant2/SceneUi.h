// What the two scenes of the tap kitchen share: the sound objects, taps bound to
// components, and the upgrade panels.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/widgets.h"
#include "ui/Layout.h"

namespace r2::ui {

// The sound player and the button click of a scene.
void SoundObjects();

// Calls `f` on the component while it is alive.
template <class T, class F>
std::function<void()> Call(T& comp, F f) {
  eng::Handle<T> h = comp.template handle<T>();
  return [h, f] {
    if (T* t = h.get()) f(*t);
  };
}

// Adds `f` to the taps of the button at `path` of a built layout.
void OnTap(const ::ui::Tree& tree, std::string_view path, std::function<void()> f);

struct UpgradePanels {
  eng::GameObject* list = nullptr;  // the item list (with its own close button)
};
// The item list with one row per upgradeable item, the detail panel with the three
// comparison bars and the not-enough-coins notice (content/layouts/res2_upgrades.json,
// built as the last children of `canvas`), wired to the scene's UpgradeManagerRes
// (created on `systems`).
UpgradePanels BuildUpgradePanels(eng::GameObject& canvas, eng::GameObject& systems);

}  // namespace r2::ui
