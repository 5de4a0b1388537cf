// Scenes of the front end.
#pragma once

namespace fe {

// The main menu "UIMainMenu" (the launch screens are frontend/consent/ConsentScenes.h).
void RegisterMenuScene();

}  // namespace fe
