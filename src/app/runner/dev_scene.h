// The development scene list: one button per registered scene.
#pragma once

#include <string>

namespace app {

inline const std::string kDevSceneList = "DevSceneList";

// Registers the list (after the game's scenes, so their build order is unchanged).
void RegisterDevSceneList();

}  // namespace app
