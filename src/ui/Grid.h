// Where the code lays out a list that content decides: cells of a prefab's step, in rows
// of `columns` centred across an area and filled from its top.
#pragma once

#include "platform/types.h"

namespace ui {

// The centre of cell `index` in an area of `area` (centred on its parent's origin).
inline eng::Vec2 GridCell(int index, int columns, eng::Vec2 step, eng::Vec2 area) {
  if (columns < 1) columns = 1;
  const int col = index % columns, row = index / columns;
  return {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2.f) * step.x,
          area.y / 2.f - step.y * (static_cast<float>(row) + 0.5f)};
}

}  // namespace ui
