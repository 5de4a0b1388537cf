// The station upgrade panel, built in code for the level map and the kitchen.
#pragma once

#include "platform/handle.h"
#include "platform/object.h"
#include "restaurant1/upgrades/UpgradeManager.h"

namespace r1 {

struct UpgradePanelParts {
  eng::Handle<UpgradeManager> manager;          // on an always-active node "UpgradeManager"
  eng::Handle<eng::GameObject> panel;           // "UpgradePanel", hidden until opened
  eng::Handle<eng::GameObject> notEnoughCoins;  // "UpgradePanel/NotEnoughCoins"
};

// Builds under `parent`: the node "UpgradeManager" carrying the manager, and the
// hidden panel "UpgradePanel" with the item list "Board/Content" (one row per shop
// entry, named by key), the detail area and a close button. The first entry is
// selected when the scene starts.
UpgradePanelParts BuildUpgradePanel(eng::GameObject& parent);

}  // namespace r1
