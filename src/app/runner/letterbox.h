// Mapping between window points and the design space (1280x720, origin at the
// centre, y up): the design rectangle is scaled uniformly to fit the window and
// centred, with bars on the two long sides.
#pragma once

#include "platform/types.h"

namespace app {

struct Letterbox {
  float scale = 1;          // window units per design unit
  float left = 0, top = 0;  // window position of the design rectangle's top-left corner
  float width = eng::kDesignWidth, height = eng::kDesignHeight;  // its size in window units
};

Letterbox FitDesign(float windowWidth, float windowHeight);
// Window point (x right, y down, origin at the top-left) to design point.
eng::Vec2 WindowToDesign(const Letterbox& lb, eng::Vec2 window);
eng::Vec2 DesignToWindow(const Letterbox& lb, eng::Vec2 design);
// True when a window point falls on the design rectangle (not on a bar).
bool InsideDesign(const Letterbox& lb, eng::Vec2 window);

}  // namespace app
