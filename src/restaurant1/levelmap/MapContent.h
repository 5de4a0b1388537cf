// The level map's edited data (content/res1/level_map.json), validated at load: every
// error names the file, the entry and the field.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/types.h"

namespace r1 {

struct MapLevelDef {
  eng::Vec2 pos;       // the button's place on the board
  float scroll = 0.f;  // the board's scroll position that shows it
};

struct MapContent {
  std::vector<MapLevelDef> levels;  // level k + 1 is entry k
  // Looks of played levels and of the level played next: sprites, and palette names of
  // the number's outline and fill.
  std::string playedSprite, playedOutline, currentSprite, currentOutline, currentFill;
  int timeBoosterFromLevel = 0, cookBoosterFromLevel = 0, upgradesFromLevel = 0;
  int coinsPerCustomer = 0;
  int storeVideoCoins = 0;  // the store's and the top bar's free-coins video
  int videoCoins = 0;       // the plain free-coins video
  float loadingSeconds = 0.f;
};

// Reads content/res1/level_map.json. Throws eng::ContentError.
MapContent LoadMapContent();
// Checks a parsed copy of that file.
MapContent ParseMapContent(const eng::Json& j);

// A text of the map with its "{0}" replaced by `n`.
std::string WithNumber(const std::string& text, int n);

}  // namespace r1
