// The sprite table lives with the layouts, which check sprite names against it.
#pragma once

#include "ui/SpriteBook.h"

namespace app {

using ui::SpriteBook;
using ui::SpriteDef;

}  // namespace app
