// Scenes of the front end.
#pragma once

namespace fe {

// The launch scene (first-run defaults) and the main menu "UIMainMenu".
void RegisterLaunchScenes();

}  // namespace fe
