// Small builders for the few screen pieces made in code: plain nodes, images, captions and
// buttons laid out in design pixels relative to their parent.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"
#include "platform/widgets.h"

namespace ui::kit {

eng::GameObject& Node(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                      eng::Vec2 size);
// A node drawn as `sprite` (or a plain rectangle of `color` when the sprite is "").
eng::Image& Picture(eng::GameObject& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                    const std::string& sprite, eng::Color color = eng::Color::White());
eng::Text& Label(eng::GameObject& parent, const std::string& name, const std::string& text,
                 eng::Vec2 pos, eng::Vec2 size, int fontSize = 28,
                 eng::Color color = eng::Color::White());
// A button with a background image and an optional caption child named "Label".
eng::Button& MakeButton(eng::GameObject& parent, const std::string& name, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& sprite, const std::string& caption,
                        std::function<void()> onClick, eng::Color color = eng::Color::White());
// A full-screen dark backdrop that swallows taps behind a dialog.
eng::GameObject& Backdrop(eng::GameObject& parent, const std::string& name, float alpha = 0.6f);

}  // namespace ui::kit
