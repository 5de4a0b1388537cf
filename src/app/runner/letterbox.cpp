/*
 * FitDesign works out the scale and offsets that the other functions apply; the two conversions
 * undo each other while the scale is positive.
 */
#include "app/runner/letterbox.h"

#include <algorithm>

namespace app {

Letterbox FitDesign(float w, float h) {
  Letterbox lb;
  // Scale 0 marks a window without area, which WindowToDesign checks before dividing.
  if (w <= 0 || h <= 0) {
    lb.scale = 0;
    lb.width = lb.height = 0;
    return lb;
  }
  // The tighter side decides: 1600x720 gives min(1.25, 1) = 1, leaving bars 160 wide at left and
  // right.
  lb.scale = std::min(w / eng::kDesignWidth, h / eng::kDesignHeight);
  lb.width = eng::kDesignWidth * lb.scale;
  lb.height = eng::kDesignHeight * lb.scale;
  lb.left = (w - lb.width) * 0.5f;
  lb.top = (h - lb.height) * 0.5f;
  return lb;
}

eng::Vec2 WindowToDesign(const Letterbox& lb, eng::Vec2 p) {
  if (lb.scale <= 0) return {};
  return {(p.x - lb.left) / lb.scale - eng::kDesignWidth * 0.5f,
          eng::kDesignHeight * 0.5f - (p.y - lb.top) / lb.scale};
}

eng::Vec2 DesignToWindow(const Letterbox& lb, eng::Vec2 d) {
  return {lb.left + (d.x + eng::kDesignWidth * 0.5f) * lb.scale,
          lb.top + (eng::kDesignHeight * 0.5f - d.y) * lb.scale};
}

bool InsideDesign(const Letterbox& lb, eng::Vec2 p) {
  return p.x >= lb.left && p.x <= lb.left + lb.width && p.y >= lb.top && p.y <= lb.top + lb.height;
}

}  // namespace app
