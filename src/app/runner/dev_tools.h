// Development aids of the window (--dev): F5 rebuilds the current scene from its
// layout files on disk, F6 outlines every drawn object with its name.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace app {

class Session;

// Checks every layout on disk; when all are sound, rebuilds the current scene from
// them and returns ""; otherwise keeps the scene and returns the first error.
std::string ReloadLayouts(Session& session);

// The draw list with an outline and the name of every object drawn in it, on top.
std::vector<eng::DrawItem> WithOutlines(const std::vector<eng::DrawItem>& items);

}  // namespace app
