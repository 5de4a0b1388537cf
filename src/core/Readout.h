// A number a screen shows from the store. Screens call it every frame: the text is
// rewritten only when the number differs from what it shows, so a read-out follows
// every purchase, grant or refund, whoever made it.
#pragma once

#include <string>

#include "platform/widgets.h"

namespace core {

inline void ShowNumber(eng::Text* text, int value) {
  if (!text) return;
  std::string s = std::to_string(value);
  if (text->text != s) text->text = std::move(s);
}

}  // namespace core
