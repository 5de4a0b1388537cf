/*
 * Registers the main menu's builder with the scene manager under its scene name.
 */
#include "frontend/menu/MenuScene.h"
#include "frontend/scenes.h"
#include "platform/scene.h"

namespace fe {

void RegisterMenuScene() {
  eng::SceneManager::Register(kMainMenuScene, [] { BuildMainMenu(); });
}

}  // namespace fe
