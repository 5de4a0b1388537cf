// The level map's edited data: the shipped file loads, and a broken entry is refused with
// the file, the entry and the field in the message.
#include <gtest/gtest.h>

#include <functional>

#include "restaurant1/levelmap/MapContent.h"

namespace {

using eng::Json;

// Pins values of the shipped file itself, so editing the map's data can mean updating them here.
// Level entries count from zero: levels[5] is the sixth.
TEST(MapContent, ShippedFileLoads) {
  const r1::MapContent c = r1::LoadMapContent();
  ASSERT_EQ(c.levels.size(), 15u);
  EXPECT_EQ(c.levels[5].scroll, 0.5f);
  EXPECT_EQ(c.timeBoosterFromLevel, 2);
  EXPECT_EQ(c.cookBoosterFromLevel, 3);
  EXPECT_EQ(r1::WithNumber("Level {0}", 12), "Level 12");
}

TEST(MapContent, BrokenEntriesNameFileEntryAndField) {
  struct Case {
    std::function<void(Json&)> breakIt;
    std::string message;
  } cases[] = {
      {[](Json& j) { j["levels"] = Json::array(); },
       "content/res1/level_map.json: levels: must list"},
      {[](Json& j) { j["levels"][3]["pos"] = {1}; },
       "level_map.json: levels[3].pos: must be [x, y]"},
      {[](Json& j) {
         // A proper pair of numbers, so the shape check lets it through and the range check has to
         // refuse it. 1e300 is also far beyond what a float can hold.
         j["levels"][2]["pos"] = {0, 1e300};
       },
       "levels[2].pos: must be [x, y] inside"},
      {[](Json& j) { j["levels"][0]["scroll"] = 1.5; }, "levels[0].scroll: must be from 0 to 1"},
      {[](Json& j) { j["looks"].erase("currentSprite"); }, "looks.currentSprite"},
      {[](Json& j) { j["timeBoosterFromLevel"] = 0; }, "timeBoosterFromLevel: must be at least 1"},
      {[](Json& j) { j["loadingSeconds"] = 0; }, "loadingSeconds: must be above 0"},
  };
  for (const Case& c : cases) {
    // Loaded anew for each case, so that one broken field never hides another.
    Json j = eng::LoadContentJson("res1/level_map.json");
    c.breakIt(j);
    try {
      r1::ParseMapContent(j);
      // Reached only when parsing did not throw.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const eng::ContentError& e) {
      // Looks for a part of the message, so the cases need not spell out the full text.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
