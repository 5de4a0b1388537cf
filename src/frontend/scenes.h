// Scenes of the front end.
#pragma once

namespace fe {

// The launch scene (first-run defaults) and the main menu "UIMainMenu".
void RegisterLaunchScenes();
// The Restaurant 1 level map "UILevelSelection".
void RegisterLevelMapScenes();

}  // namespace fe
