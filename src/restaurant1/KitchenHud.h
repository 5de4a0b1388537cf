// The Restaurant 1 level's HUD and its level screens: read-outs, top-bar buttons,
// pause, completion, failure, gift, double reward, rate prompt, store and free coins.
#pragma once

#include "platform/object.h"
#include "platform/widgets.h"

namespace r1 {

struct Res1Content;
class GameManager;
class UINController;

// Builds the HUD's children under `hud` for `level`, wiring them to the game manager
// and the level's UI controller.
void BuildHud(eng::GameObject& hud, const Res1Content& data, GameManager& gm, UINController& ui,
              int level);

// The top bar's "Upgrade" button opens `panel` (built after the HUD).
void WireUpgradeButton(eng::GameObject& hud, eng::Handle<eng::GameObject> panel, UINController& ui);

}  // namespace r1
