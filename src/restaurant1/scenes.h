// Scenes of Restaurant 1.
#pragma once

namespace r1 {

// The kitchen "GamePlay_New".
void RegisterScenes();
// The level map "UILevelSelection".
void RegisterLevelMapScenes();

}  // namespace r1
