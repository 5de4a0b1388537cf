// The numbers a designer tunes in Restaurant 2's levels: when customers come, what they
// order and pay, how their patience reads, binning, the plates a level unlocks and the
// levels of the tutorials. Read from content/res2/tuning.json and checked; every error
// names the file and the field.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/types.h"

namespace r2 {

struct PlateUnlock {
  int level = 0;  // playing this level...
  int from = 0;   // ...with this many plates unlocked...
  int to = 0;     // ...unlocks this many
};

struct Tuning {
  float firstCustomerAfter = 2;
  float customerEvery = 2;
  float customerAfterDeparture = 1.3f;
  float tutorialRetry = 3;
  float patience = 20;  // where the level gives no time
  int dishesPerOrder = 2;
  float tipShare = 0.5f;
  float payAfter = 1;
  float yellowBelow = 0.6f, redBelow = 0.3f, angryBelow = 0.15f;
  float delightedAbove = 0.6f, pleasedAbove = 0.3f;
  // Where the pay's "+N" rises from (from the card's centre) and the served customer's
  // heart pops (from the character's centre).
  eng::Vec2 coinsAt, heartAt;
  int trashTaps = 3;
  float trashWithin = 1;
  std::vector<PlateUnlock> plateUnlocks;  // the first step that matches applies
  int tutorialLevel = 1;
  int newDishLevel = 13;
  std::string newDish = "Tikka Naan";  // the dish the new-dish tutorial teaches
  int rateUsAtLevel = 3;

  // How many plates are unlocked after starting `level` with `plates` unlocked.
  int PlatesAfter(int level, int plates) const;
};

// Throws eng::ContentError naming `file` and the field.
Tuning ParseTuning(const eng::Json& j, const std::string& file = "content/res2/tuning.json");

// content/res2/tuning.json, read and checked once per process.
const Tuning& TuningData();

}  // namespace r2
