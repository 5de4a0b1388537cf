// The level map: the star-gated grid, selection with the next tier's objectives, Play,
// the boosters, free coins, and the star total over both restaurants.
#include <functional>

#include "commit_log.h"
#include "frontend/StarManager.h"
#include "platform/ads_sdk.h"
#include "res2_fixture.h"

namespace {

using r2::LevelSelectionResTwo;
using r2test::Res2;

// Opens the level map with prepared stars, coins and unlock state, then checks what it shows and
// what it stores. Two limits meet here: unlockRes2Level, which grows by playing, and the star
// total over both restaurants, which opens levels in groups. Selecting a level writes
// CurrentLevel, and Play starts from that key, so several tests change it after the map has
// opened. Map returns the controller on the Systems object for calls that a tap cannot make.
LevelSelectionResTwo& Map(Res2& k) { return k.Comp<LevelSelectionResTwo>("Systems"); }

void GiveStars(int res2Stars, int res1Stars) {
  // Fills levels from the first, three stars each, with the rest on the last one: 14 gives 3, 3,
  // 3, 3 and 2. A count of zero writes nothing.
  for (int l = 1; res2Stars > 0; ++l, res2Stars -= 3)
    eng::PlayerPrefs::SetInt(core::Keys::Res2Star(l), std::min(3, res2Stars));
  for (int l = 1; res1Stars > 0; ++l, res1Stars -= 3)
    eng::PlayerPrefs::SetInt(core::Keys::Star(l), std::min(3, res1Stars));
}

TEST(Res2Map, StarTotalCountsBothRestaurantsAtEveryRead) {
  Res2 k;
  eng::PlayerPrefs::SetInt("star_1", 3);
  eng::PlayerPrefs::SetInt("star_2", 2);
  eng::PlayerPrefs::SetInt("Res_2_star_4", 1);
  auto& stars = core::Singleton<fe::StarManager>::Instance();
  EXPECT_EQ(stars.GetStars(), 6);
  EXPECT_EQ(stars.Res1, 2);
  // Not a number of stars: this is the highest level that has any. Level 4 is the one starred
  // level here, and level 12 takes over below.
  EXPECT_EQ(stars.Res2, 4);
  // Written after the first read, so a total cached by then would miss it.
  eng::PlayerPrefs::SetInt("Res_2_star_12", 2);
  EXPECT_EQ(stars.GetStars(), 8);
  EXPECT_EQ(stars.Res2, 12);
}

// Levels 6 to 10 open at 15 stars in total, 11 to 15 at 30.
TEST(Res2Map, GroupsOfFiveOpenAtFifteenAndThirtyStars) {
  struct Case {
    int res2, res1;
    int buttons;
    const char* card;
    const char* levels;
  };
  // 9 + 6 reaches 15 just as well as 15 from one restaurant, and the card moves on to the next
  // group at 30. With 24 + 6 nothing is left to lock, so the last case expects no card.
  const Case cases[] = {{14, 0, 5, "14 / 15", "Level 6 - 10"},
                        {9, 6, 10, "15 / 30", "Level 11 - 15"},
                        {29, 0, 10, "29 / 30", "Level 11 - 15"},
                        {24, 6, 15, nullptr, nullptr}};
  for (const Case& c : cases) {
    Res2 k;
    core::Keys::unlockRes2Level.Set(6);
    GiveStars(c.res2, c.res1);
    k.Map();
    // Buttons depend on the stars alone: with unlock state 6, levels 7 to 15 are still drawn once
    // their group is open.
    for (int l = 1; l <= 15; ++l)
      EXPECT_EQ(k.Shown("Canvas/Levels/Level_" + std::to_string(l)), l <= c.buttons)
          << c.res2 << "+" << c.res1 << " level " << l;
    EXPECT_EQ(k.Shown("Canvas/Levels/LockedCard"), c.card != nullptr);
    if (c.card) {
      EXPECT_EQ(k.TextAt("Canvas/Levels/LockedCard/Stars"), c.card);
      EXPECT_EQ(k.TextAt("Canvas/Levels/LockedCard/Levels"), c.levels);
    }
  }
}

TEST(Res2Map, PlayLowersAStoredLevelBehindTheStarGate) {
  struct Case {
    int stars, stored, played;
  };
  // At 14 stars a stored 7 falls back to 5, the last level of the open group; one star more and it
  // stays 7. The pair at 29 and 30 tests the next border the same way.
  for (Case c : {Case{14, 7, 5}, Case{15, 7, 7}, Case{29, 12, 10}, Case{30, 12, 12}}) {
    Res2 k;
    GiveStars(c.stars, 0);
    // Every level is unlocked by play, which leaves the stars as the one limit under test.
    core::Keys::unlockRes2Level.Set(15);
    k.Map();
    // Set after the map has opened, because its preselection writes this key too.
    core::Keys::CurrentLevel.Set(c.stored);
    Map(k).OnClickPlayBtn();
    EXPECT_EQ(core::Keys::CurrentLevel.Get(), c.played) << c.stars;
    k.engine.Frame(r2test::kFrame);
    EXPECT_EQ(eng::SceneManager::activeScene().name, "GamePlay_Res2");
    EXPECT_EQ(k.gm().CurrentLevel, c.played);
  }
}

TEST(Res2Map, SelectionShowsTheNextTiersGoals) {
  Res2 k;
  core::Keys::unlockRes2Level.Set(4);
  eng::PlayerPrefs::SetInt("Res_2_star_3", 2);  // next: the third tier, a timed bin level
  k.Map();
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 4 - 1");
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 4);
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/ObjectivePanel/Customers"));
  k.Tap("Canvas/Levels/Level_3");
  // The second number is the tier to play next, one more than the two stars already won.
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 3 - 3");
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 3);
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/ObjectivePanel/Trash"));
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/ObjectivePanel/Trash/Value"), "3");
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/ObjectivePanel/Customers"));
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/ObjectivePanel/Customers/Value"), "12");
  EXPECT_FALSE(k.Shown("Canvas/LevelDetails/ObjectivePanel/Time"));
  EXPECT_TRUE(k.Shown("Canvas/Levels/Level_3/Stars/Star_2/On"));
  EXPECT_FALSE(k.Shown("Canvas/Levels/Level_3/Stars/Star_3/On"));
  // A locked level does not take taps.
  k.Tap("Canvas/Levels/Level_5");
  // Level 5 is drawn, but with unlock state 4 its tap must not change the selection.
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 3);
}

TEST(Res2Map, ThreeStarLevelIsClaimedAndCannotBePlayed) {
  Res2 k;
  core::Keys::unlockRes2Level.Set(3);
  eng::PlayerPrefs::SetInt("Res_2_star_2", 3);
  k.Map();
  k.Tap("Canvas/Levels/Level_2");
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 2");
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/ClaimedAllStars"));
  EXPECT_FALSE(k.Shown("Canvas/LevelDetails/ObjectivePanel"));
  // Showing a claimed level leaves the stored level alone, which is why Play has to be blocked
  // separately.
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 3);  // unchanged
  // Play is out while the claimed level is shown: it would start the level stored before.
  k.Tap("Canvas/LevelDetails/PlayButton");
  k.engine.Frame(r2test::kFrame);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "LevelSectionRes2");
  // Now the claimed level itself is stored and the handler is called past the disabled button; it
  // must refuse on its own.
  core::Keys::CurrentLevel.Set(2);
  Map(k).OnClickPlayBtn();
  k.engine.Frame(r2test::kFrame);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "LevelSectionRes2");
  k.Tap("Canvas/Levels/Level_1");
  // Choosing a level with stars left to win brings Play back.
  EXPECT_TRUE(k.Comp<eng::Button>("Canvas/LevelDetails/PlayButton").interactable);
}

// The preselection never names a level of a group the star total keeps closed.
TEST(Res2Map, PreselectionStopsAtTheLastOpenLevel) {
  Res2 k;
  GiveStars(14, 0);  // levels 1 to 4 full, level 5 at 2 stars
  // Level 6 is unlocked by play, but 14 stars are one short of its group.
  core::Keys::unlockRes2Level.Set(6);
  k.Map();
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 5 - 3");
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 5);
}

TEST(Res2Map, AfterTheLastLevelTheMapShowsEveryLevelDone) {
  Res2 k;
  GiveStars(30, 0);
  // Levels 1 to 10 are full from the line above, and level 15 has its first star, so the map
  // offers its second tier.
  eng::PlayerPrefs::SetInt("Res_2_star_15", 1);
  // One past the last level, the value that stands for a finished map.
  core::Keys::unlockRes2Level.Set(16);
  k.Map();
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/AllLevelsDone"));
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 15 - 2");
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 15);
  for (int l = 1; l <= 15; ++l)
    EXPECT_TRUE(
        k.At("Canvas/Levels/Level_" + std::to_string(l)).GetComponent<eng::Button>()->interactable);
}

TEST(Res2Map, BoostersAreBoughtWithAFreshWallet) {
  Res2 k;
  // Enough for a candy booster at 20, but 5 short of the cooking booster at 50.
  core::Keys::PlayerTotalCash.Set(45);
  k.Map();
  auto& map = Map(k);
  const std::string d = "Canvas/LevelDetails/";
  EXPECT_TRUE(k.Shown(d + "CookingBooster/Unarmed"));
  EXPECT_FALSE(k.Shown(d + "CookingBooster/Armed"));
  EXPECT_TRUE(k.Shown(d + "CandyBooster/Available"));
  k.Tap(d + "CookingBooster");
  EXPECT_EQ(core::Keys::CookingBoosterActive.Get(), 0);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 45);
  k.Tap(d + "CandyBooster");
  // 45 - 20.
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 25);
  EXPECT_EQ(k.TextAt(d + "CandyBooster/Count/Badge/Text"), "1");

  // Coins earned elsewhere after the last refresh are not overwritten.
  core::Keys::PlayerTotalCash.Set(125);
  auto commits = testutil::WatchCommits();
  k.Tap(d + "CookingBooster");
  // Booster and payment land in the same commit, so the store cannot hold one without the other.
  EXPECT_EQ(commits->Last(), (testutil::Keys{"CookingBoosterActive", "PlayerTotalCash"}));
  // 125 - 50: the price comes off the stored amount, not off the 25 the map last showed.
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 75);
  EXPECT_EQ(core::Keys::CookingBoosterActive.Get(), 1);
  k.Tap(d + "CookingBooster");  // already armed
  // A second tap on an armed booster costs nothing.
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 75);
  k.Tap(d + "CandyBooster");
  EXPECT_EQ(commits->Last(), (testutil::Keys{"CandyBooster", "PlayerTotalCash"}));
  EXPECT_EQ(k.TextAt(d + "CandyBooster/Count/Badge/Text"), "2");
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 55);
  k.Tap(d + "CandyBooster");
  // 55 - 20, which is now below the 50 of the cooking booster.
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 35);
  // Below the price the armed booster still shows armed.
  EXPECT_TRUE(k.Shown(d + "CookingBooster/Armed"));
  EXPECT_TRUE(k.Shown(d + "CookingBooster/Check"));
  EXPECT_FALSE(k.Shown(d + "CookingBooster/Unarmed"));
  EXPECT_EQ(k.TextAt("Canvas/Coins/Text"), "35");
  // Refreshing again must give the same picture, as being armed comes before being too poor.
  map.CheckForBooster();
  EXPECT_TRUE(k.Shown(d + "CookingBooster/Armed"));
}

TEST(Res2Map, CandyBoosterShowsUnavailableWithoutCoinsOrStock) {
  Res2 k;
  // One coin below the price, with none in stock.
  core::Keys::PlayerTotalCash.Set(19);
  k.Map();
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/CandyBooster/Unavailable"));
  EXPECT_FALSE(k.Shown("Canvas/LevelDetails/CandyBooster/Available"));
  // A booster in stock makes the button available even though the coins still do not reach.
  core::Keys::CandyBooster.Set(1);
  Map(k).CheckForBooster();
  EXPECT_TRUE(k.Shown("Canvas/LevelDetails/CandyBooster/Available"));
}

TEST(Res2Map, FreeCoinsOnlyForAWatchedVideo) {
  Res2 k;
  k.Map();
  auto& map = Map(k);
  k.Tap("Canvas/FreeCoinsButton");  // no video ready: nothing
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 0);
  // Calls the video result directly: an unfinished video pays nothing, a finished one pays 50.
  map.watchVideoCoin("rewardedVideoId", false);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 0);
  map.watchVideoCoin("rewardedVideoId", true);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 50);
  EXPECT_EQ(k.TextAt("Canvas/Coins/Text"), "50");
  map.AddCoins(30);
  EXPECT_EQ(k.TextAt("Canvas/Coins/Text"), "80");
}

TEST(Res2Map, BackReturnsToTheMenu) {
  Res2 k;
  k.Map();
  // Registered before the tap, so the scene change has a scene to build.
  eng::SceneManager::Register("UIMainMenu", [] { eng::CreateObject("Menu"); });
  k.Tap("Canvas/BackButton");
  k.engine.Frame(r2test::kFrame);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UIMainMenu");
}

// Opening a group needs the stars of every level before it; the content decides the group.
TEST(Res2Map, GroupsAndPricesFollowTheMapsTuning) {
  Res2 k;
  GiveStars(12, 0);  // levels 1 to 4 full
  core::Keys::unlockRes2Level.Set(9);
  core::Keys::PlayerTotalCash.Set(40);
  k.Map();
  auto& map = Map(k);
  // Four levels of three stars make 12 a group. The 12 given open levels 5 to 8, and the next
  // group needs 24.
  map.Tuning.levelsPerGroup = 4;
  map.Tuning.candyBoosterPrice = 40;
  // The map is already drawn, so the changed tuning shows only after it is built again.
  map.GenerateUI();
  k.engine.Frame(r2test::kFrame);
  EXPECT_TRUE(k.Shown("Canvas/Levels/Level_8"));
  EXPECT_FALSE(k.Shown("Canvas/Levels/Level_9"));
  EXPECT_EQ(k.TextAt("Canvas/Levels/LockedCard/Stars"), "12 / 24");
  EXPECT_EQ(k.TextAt("Canvas/Levels/LockedCard/Levels"), "Level 9 - 12");
  k.Tap("Canvas/LevelDetails/CandyBooster");
  // Coins equal to the price are enough: 40 - 40.
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 0);
  core::Keys::CurrentLevel.Set(9);
  map.OnClickPlayBtn();
  // The same tuning steers Play: a stored 9 falls back to 8, the end of the open group.
  EXPECT_EQ(core::Keys::CurrentLevel.Get(), 8);
}

TEST(Res2Map, TuningErrorsNameTheFileAndTheField) {
  const eng::Json good = eng::LoadContentJson("res2/map.json");
  struct Case {
    const char* field;
    eng::Json value;  // null removes the field
  };
  // In turn: a zero, a value too high, a negative price, a text for a number, a scale too large, a
  // missing field and a misspelt one, which must be refused and not ignored.
  const Case cases[] = {{"levelsPerGroup", 0},       {"starsPerLevel", 4},
                        {"cookingBoosterPrice", -1}, {"freeCoins", "50"},
                        {"selectedScale", 3.0},      {"candyBoosterPrice", nullptr},
                        {"levelsPerGruop", 5}};
  for (const Case& c : cases) {
    eng::Json j = good;
    if (c.value.is_null())
      j.erase(c.field);
    else
      j[c.field] = c.value;
    try {
      r2::ParseMapTuning(j, "content/res2/map.json");
      ADD_FAILURE() << c.field << " accepted";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("content/res2/map.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  // The unedited file passes, so the refusals come from the edits.
  EXPECT_EQ(r2::ParseMapTuning(good, "map.json").levelsPerGroup, 5);
}

// A tap on the Upgrades button while the shop is open lands on the shop's dim.
TEST(Res2Map, TheShopsDimCoversTheUpgradesButton) {
  Res2 k;
  k.Map();
  // With the shop closed again the same tap opens the upgrades, which shows that the dim had
  // caught it and the button itself works.
  k.Tap("Canvas/StoreButton");
  ASSERT_TRUE(k.Shown("Canvas/StorePanel"));
  k.Tap("Canvas/UpgradesButton");
  EXPECT_FALSE(k.Shown("Canvas/UpgradePanel"));
  k.Tap("Canvas/StorePanel/Dialog/CloseButton");
  k.Tap("Canvas/UpgradesButton");
  EXPECT_TRUE(k.Shown("Canvas/UpgradePanel"));
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  // Two boxes overlap when the distance of their centres is less than half their summed sizes on
  // both axes. The comparison is strict, so touching edges do not count: widths 100 and 60 with
  // centres 80 apart give 160 < 160, which is false.
  return std::fabs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
         std::fabs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

TEST(Res2Map, TextsReadableStarsInsideTheirCirclesAndTheLastRibbonClear) {
  Res2 k;
  // Fourteen full levels and two stars on level 15.
  GiveStars(44, 0);
  core::Keys::unlockRes2Level.Set(16);
  k.Map();
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
    if (auto* t = o.GetComponent<eng::Text>()) {
      EXPECT_GE(t->fontSize, 18) << o.path();
    }
    for (auto& c : o.children()) walk(*c);
  };
  for (eng::GameObject* r : eng::allRoots()) walk(*r);
  for (int l = 1; l <= 15; ++l) {
    const std::string b = "Canvas/Levels/Level_" + std::to_string(l);
    eng::Rect circle = k.At(b).worldRect();
    for (int s = 1; s <= 3; ++s) {
      eng::Rect star = k.At(b + "/Stars/Star_" + std::to_string(s)).worldRect();
      // the star's box (less its empty corners) lies within the circle
      float dx = std::fabs(star.center.x - circle.center.x) + star.size.x * 0.35f;
      // 0.35 of the size, where 0.5 would reach the box's real edge: a star 20 high adds 7, not
      // 10. The distance to this shrunken corner must not exceed the circle's radius.
      float dy = std::fabs(star.center.y - circle.center.y) + star.size.y * 0.35f;
      EXPECT_LE(std::hypot(dx, dy), circle.size.x / 2) << b << " star " << s;
    }
  }
  // A hidden ribbon would make the overlap checks below meaningless, so the test stops here if it
  // is not shown.
  ASSERT_TRUE(k.Shown("Canvas/LevelDetails/AllLevelsDone"));
  eng::Rect ribbon = k.At("Canvas/LevelDetails/AllLevelsDone").worldRect();
  for (const char* o : {"Canvas/LevelDetails/ObjectivePanel/Caption", "Canvas/StoreButton",
                        "Canvas/FreeCoinsButton"})
    EXPECT_FALSE(Overlap(ribbon, k.At(o).worldRect())) << o;
}

}  // namespace
