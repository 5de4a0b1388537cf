// Small helpers the two scene builders share: objects with images, texts and buttons,
// the sound objects, panel pop-ins, and the upgrade panels.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/widgets.h"
#include "ui/Layout.h"

namespace r2::ui {

// Text on light panels; texts on the dark top bar and on buttons are white.
inline constexpr eng::Color kInk{0.29f, 0.17f, 0.09f, 1.f};

eng::GameObject& Obj(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                     eng::Vec2 size = {100, 100});
// An object drawn with a sprite; `raycast` lets it take (and block) taps.
eng::Image& Img(eng::GameObject& parent, const std::string& name, const std::string& sprite,
                eng::Vec2 pos, eng::Vec2 size, bool raycast = false);
eng::Text& Txt(eng::GameObject& parent, const std::string& name, const std::string& text,
               eng::Vec2 pos, eng::Vec2 size, int fontSize = 24);
// A tappable image whose taps call `onClick`.
eng::Button& Btn(eng::GameObject& parent, const std::string& name, const std::string& sprite,
                 eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick);
// A button with a caption as its last child.
eng::Button& LabelBtn(eng::GameObject& parent, const std::string& name, const std::string& caption,
                      eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick,
                      const std::string& sprite = "ui/button");
// A horizontal bar: background with a "Fill" child image; returns the fill.
eng::Image& Bar(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                const std::string& fillSprite = "ui/bar_green");
// A full-screen dimmed panel (hidden) whose child 0 is its dialog box.
eng::GameObject& Panel(eng::GameObject& canvas, const std::string& name, eng::Vec2 dialogSize,
                       const std::string& title);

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
