// The in-level booster controls, built in code for the kitchen scene.
#pragma once

#include "platform/handle.h"
#include "platform/object.h"
#include "restaurant1/boosters/BoosterManager.h"

namespace r1 {

struct LevelBoosterParts {
  eng::Handle<BoosterManager> manager;             // on an always-active node "BoosterManager"
  eng::Handle<eng::GameObject> timeBoosterBtn;     // "Boosters/TimeBooster"
  eng::Handle<eng::GameObject> cookingBoosterBtn;  // "Boosters/CookingBooster"
  eng::Handle<eng::GameObject> buyPanel;           // "BoosterBuyPanel"
  eng::Handle<eng::GameObject> notEnoughCoins;     // "BoosterNotEnoughCoins"
};

// Builds under `hud`: the node "BoosterManager" (kept active: the booster timers
// run on it), the two use buttons under "Boosters" with their gauges and owned
// counts and a "+" buy button each, the time-booster overlay, and the hidden buy
// dialog and not-enough-coins notice. Each use button is shown from the first
// level after its introduction (time booster: level 2 once won, cooking booster:
// level 3 once won); on the introduction level the tutorial shows it.
// The kitchen adds its stove flames to `manager->BoosterFlame`.
LevelBoosterParts BuildLevelBoosters(eng::GameObject& hud, int level, int unlockedLevels);

}  // namespace r1
