// Scenes of Restaurant 1.
#pragma once

namespace r1 {

void RegisterScenes();

}  // namespace r1
