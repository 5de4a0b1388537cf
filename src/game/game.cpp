#include "game/game.h"

#include "frontend/consent/ConsentScenes.h"
#include "frontend/scenes.h"
#include "restaurant1/scenes.h"
#include "restaurant2/scenes.h"

namespace cook {

void RegisterAllScenes() {
  // Build order: the launch road first (terms and consent, then "UserConsent"), then
  // the hub, the maps and the kitchens.
  fe::RegisterConsentScenes();   // the first scene (terms, consent) and "UserConsent"
  fe::RegisterMenuScene();       // "UIMainMenu"
  r1::RegisterLevelMapScenes();  // "UILevelSelection"
  r1::RegisterScenes();          // "GamePlay_New"
  r2::RegisterScenes();          // "LevelSectionRes2", "GamePlay_Res2"
}

}  // namespace cook
