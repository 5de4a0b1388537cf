#include "restaurant2/scenes.h"

#include "restaurant2/SceneParts.h"

namespace r2 {

void RegisterScenes() {
  RegisterMapScene();    // "LevelSectionRes2"
  RegisterLevelScene();  // "GamePlay_Res2"
}

}  // namespace r2
