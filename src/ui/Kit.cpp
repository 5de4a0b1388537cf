/*
 * Builds small pieces of screen from code, each on a new child that Node places and sizes.
 * Picture, Label and MakeButton add their components to such a child, and Backdrop is a Picture
 * changed to take taps. The references returned point at objects in the parent's tree, so callers
 * may adjust them further.
 */
#include "ui/Kit.h"

namespace ui::kit {

eng::GameObject& Node(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                      eng::Vec2 size) {
  eng::GameObject& o = parent.AddChild(name);
  o.transform.localPosition = pos;
  o.transform.size = size;
  return o;
}

eng::Image& Picture(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                    const std::string& sprite, eng::Color color) {
  eng::GameObject& o = Node(parent, name, pos, size);
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.color = color;
  // Pictures are decoration and let taps through; Backdrop switches this on again for its own.
  img.raycastTarget = false;
  return img;
}

eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                 eng::Vec2 pos, eng::Vec2 size, int fontSize, eng::Color color) {
  eng::GameObject& o = Node(parent, name, pos, size);
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& sprite, const std::string& caption,
                        std::function<void()> onClick, eng::Color color) {
  eng::GameObject& o = Node(parent, name, pos, size);
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.color = color;
  auto& b = o.AddComponent<eng::Button>();
  // Calling an empty std::function throws, so a missing handler is not registered.
  if (onClick) b.onClick.AddListener(std::move(onClick));
  if (!caption.empty()) {
    // The caption fills the button: same size, centred on its origin.
    auto& t = Label(o, "Label", caption, {0, 0}, size, 26);
    t.bold = true;
    t.outline = true;
  }
  return b;
}

eng::GameObject& Backdrop(eng::GameObject& parent, const std::string& name, float alpha) {
  eng::Image& img =
      Picture(parent, name, {0, 0}, {eng::kDesignWidth, eng::kDesignHeight}, "", {0, 0, 0, alpha});
  img.raycastTarget = true;
  // A handler of its own keeps taps from reaching whatever lies behind it.
  img.gameObject().AddComponent<eng::Button>();
  return img.gameObject();
}

}  // namespace ui::kit
