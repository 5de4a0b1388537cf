// The Restaurant 1 level scene.
#pragma once

namespace r1 {

// Builds "GamePlay_New" for the level stored in "levelNumber".
void BuildKitchenScene();
void RegisterKitchenScene();

}  // namespace r1
