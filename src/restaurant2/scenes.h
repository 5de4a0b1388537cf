// Scenes of Restaurant 2.
#pragma once

namespace r2 {

void RegisterScenes();

}  // namespace r2
