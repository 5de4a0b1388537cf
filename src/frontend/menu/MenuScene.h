// The scene "UIMainMenu", built from content/layouts/menu.json. Object paths are stable: scenario
// scripts tap them (for example "Canvas/MainMenu/PlayButton").
#pragma once

namespace fe {

inline constexpr const char* kMainMenuScene = "UIMainMenu";

// Builds the menu's objects into the scene being loaded.
void BuildMainMenu();

}  // namespace fe
