// Building blocks the kitchen scene and its HUD share: short names for the kit's
// nodes, pictures, labels and buttons in the kitchen's look, and the dialog layer.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "ui/Kit.h"

namespace r1::kitchen {

using eng::Color;
using eng::GameObject;
using eng::Handle;
using eng::Vec2;

inline const Color kInk{0.25f, 0.13f, 0.05f, 1};
inline const Color kPanel{1, 0.93f, 0.8f, 1};
inline const Color kGreen{0.35f, 0.75f, 0.3f, 1};
inline const Color kRed{0.85f, 0.25f, 0.2f, 1};

inline GameObject& Obj(GameObject& p, const std::string& n, Vec2 pos = {0, 0}, Vec2 size = {0, 0}) {
  return ui::kit::Node(p, n, pos, size);
}
inline eng::Image& Pic(GameObject& p, const std::string& n, Vec2 pos, Vec2 size,
                       const std::string& sprite, Color c = Color::White()) {
  return ui::kit::Picture(p, n, pos, size, sprite, c);
}
inline eng::Text& Label(GameObject& p, const std::string& n, const std::string& text, Vec2 pos,
                        Vec2 size, int font = 26, Color c = kInk) {
  return ui::kit::Label(p, n, text, pos, size, font, c);
}
inline eng::Button& Btn(GameObject& p, const std::string& n, Vec2 pos, Vec2 size,
                        const std::string& caption, std::function<void()> fn, Color c = kGreen) {
  return ui::kit::MakeButton(p, n, pos, size, "r1/button", caption, std::move(fn), c);
}
inline Handle<GameObject> H(GameObject& o) { return o.handle(); }
// Dialogs cover the tutorial's pointers and cards, which otherwise sit above the HUD.
constexpr int kDialogOrder = 25;
inline void OverTutorial(GameObject& dialog) {
  dialog.AddComponent<eng::Canvas>().sortingOrder = kDialogOrder;
}

}  // namespace r1::kitchen
