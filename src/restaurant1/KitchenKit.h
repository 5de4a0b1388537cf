// What the kitchen scene and its HUD share: handles to the objects they build and the
// drawing layer of the kitchen's dialogs.
#pragma once

#include "platform/object.h"
#include "platform/widgets.h"

namespace r1::kitchen {

using eng::Color;
using eng::GameObject;
using eng::Handle;
using eng::Vec2;

inline Handle<GameObject> H(GameObject& o) { return o.handle(); }
// Dialogs cover the tutorial's pointers and cards, which otherwise sit above the HUD.
constexpr int kDialogOrder = 25;
inline void OverTutorial(GameObject& dialog) {
  dialog.AddComponent<eng::Canvas>().sortingOrder = kDialogOrder;
}

}  // namespace r1::kitchen
