// Keyboard and pointer input as seen by game code during a frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace eng {

enum class Key {
  Unknown,
  Escape,
  Return,
  Space,
  Backspace,
  C,
  F11,
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  S,
  W
};

Key KeyFromName(std::string_view name);  // "Escape", "C", ... (case-insensitive)
std::string KeyName(Key k);

namespace Input {
bool GetKeyDown(Key k);               // pressed during this frame
bool GetKey(Key k);                   // held
bool GetMouseButtonDown(int button);  // pointer pressed this frame (button 0)
bool GetMouseButton(int button);
Vec2 mousePosition();  // last pointer position, design coordinates
}  // namespace Input

}  // namespace eng
