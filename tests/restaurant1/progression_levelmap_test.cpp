/*
 * Opens the level map over a prepared store and checks what it shows, what it writes back and
 * where it leads. Map writes the given preferences, registers small scenes for the places the map
 * can go to, builds and loads the map, and runs one frame. The tests then tap objects by path or
 * call the map directly, and read the result from the scene, from core::Keys or from the recorded
 * analytics events. The store has to be filled before the scene loads, because the map takes its
 * looks, selection and captions from it as it opens.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsPlugin.h"
#include "ads_test_support.h"
#include "core/Keys.h"
#include "frontend/menu/UIMainMenu.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "restaurant1/Customers.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/levelmap/UILevelSelection.h"

namespace {

using r1::UILevelSelection;

// The level map loaded over a given store, with stand-ins for the scenes it leads to.
struct Map {
  eng::Engine engine;

  explicit Map(std::initializer_list<std::pair<const char*, int>> store, bool withAds = false,
               bool fromNext = false) {
    for (auto& [key, value] : store) eng::PlayerPrefs::SetInt(key, value);
    // A static flag that outlives a scene, so it is assigned in both cases; a value left by an
    // earlier test would change how this map opens.
    fe::UIMainMenu::IsNextClick = fromNext;
    // Ads are started before the map loads, so the map opens with them already running.
    if (withAds) ads_test::StartAds(engine);
    // One object per scene is enough: the tests look at the active scene's name to see that the
    // map was left.
    eng::SceneManager::Register("GamePlay_New", [] { eng::CreateObject("Kitchen"); });
    eng::SceneManager::Register("UIMainMenu", [] { eng::CreateObject("Menu"); });
    r1::BuildLevelMapScene();
    eng::SceneManager::LoadScene("UILevelSelection");
    engine.Frame(1.f / 60);
  }
  // Looks up the instance on each call, so the helpers below keep working after the map is loaded
  // again.
  UILevelSelection& map() { return *UILevelSelection::instance; }
  // Levels count from 1 and children from 0, so level 1 is child 0.
  eng::GameObject& Button(int level) { return *map().levelsSelection->GetChild(level - 1); }
  eng::GameObject& At(const std::string& path) {
    eng::GameObject* o = eng::FindByPath("LevelMap/" + path);
    // EXPECT is used because the ASSERT macros can't stand in a function that returns a value; the
    // path is printed on failure.
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  void Tap(const std::string& path) { At(path).GetComponent<eng::Button>()->Click(); }
  // A handle whose object is gone counts as not shown, and so does an active object under an
  // inactive parent.
  bool Shown(const eng::Handle<eng::GameObject>& h) { return h && h->activeInHierarchy(); }
  // Counts the lit fills, each adding 0 or 1, without checking which of the three stars they are.
  int Stars(int level) {
    int lit = 0;
    for (int s = 1; s <= 3; ++s)
      lit += Button(level).Find("Star" + std::to_string(s))->Find("Fill")->activeSelf();
    return lit;
  }
  // The levels whose button shows `marker` (the next-level arrow, the selection ring).
  std::vector<int> Marked(const char* marker = "NextMarker") {
    std::vector<int> out;
    for (int level = 1; level <= 15; ++level)
      if (Button(level).Find(marker)->activeSelf()) out.push_back(level);
    return out;
  }
  std::vector<int> Arrows() { return Marked(); }
  // Joins the three captions so that one comparison covers level, customers and coins. The space
  // after the first bar belongs to the customer caption.
  std::string Objective() {
    return map().LevelNumberText->text + "|" + map().CustomerObjective->text + "|" +
           map().CoinsObjective->text;
  }
};

TEST(LevelMap, FirstVisitSelectsLevelOneWithBothBoostersGreyed) {
  Map m({{"unlockedLevels", 1}});
  auto& map = m.map();
  // The coin goal is 19 per customer in the cases of these tests: 1 gives 19, 4 give 76 and 12
  // give 228.
  EXPECT_EQ(m.Objective(), "Level 1| 1|19");
  EXPECT_EQ(core::Keys::levelNumber.Get(), 1);
  EXPECT_TRUE(map.isLevelClicked);
  // Each booster has two buttons, a usable one and a greyed one, and exactly one of the pair
  // should show.
  EXPECT_TRUE(m.Shown(map.TimeBoosterUnavailableBtn));
  EXPECT_TRUE(m.Shown(map.CookingBoosterUnavailableBtn));
  EXPECT_FALSE(m.Shown(map.TimeBoosterBtn));
  EXPECT_FALSE(m.Shown(map.CookingBoosterBtn));
  EXPECT_EQ(m.Arrows(), std::vector<int>{1});
  EXPECT_EQ(m.Button(1).GetComponent<eng::Image>()->sprite, map.levelUnplayed);
  EXPECT_TRUE(m.Button(1).GetComponent<eng::Button>()->interactable);
  EXPECT_FALSE(m.Button(2).GetComponent<eng::Button>()->interactable);
}

TEST(LevelMap, LooksAndStarsFollowTheStore) {
  // Level 9 is locked but has stars in the store, to show that star marks don't depend on the
  // unlocked count.
  Map m({{"unlockedLevels", 4}, {"star_1", 3}, {"star_2", 1}, {"star_3", 2}, {"star_9", 2}});
  auto& map = m.map();
  for (int level = 1; level <= 15; ++level) {
    auto* bg = m.Button(level).GetComponent<eng::Image>();
    auto* label = m.Button(level).Find("Number")->GetComponent<eng::Text>();
    // With 4 unlocked, levels 1 to 3 look played, 4 is the current one and 5 to 15 are greyed and
    // can't be pressed.
    if (level < 4) {
      EXPECT_EQ(bg->sprite, map.levelPlayed) << level;
      EXPECT_EQ(label->outlineColor, map.levelPlayedStrokeColor) << level;
    } else if (level == 4) {
      EXPECT_EQ(bg->sprite, map.levelUnplayed);
      EXPECT_EQ(label->color, map.levelUnplayedFillColor);
    } else {
      EXPECT_EQ(label->outlineColor, eng::Color::Gray()) << level;
      EXPECT_FALSE(m.Button(level).GetComponent<eng::Button>()->interactable) << level;
    }
  }
  EXPECT_EQ(m.Stars(1), 3);
  EXPECT_EQ(m.Stars(2), 1);
  EXPECT_EQ(m.Stars(3), 2);
  EXPECT_EQ(m.Stars(4), 0);
  EXPECT_EQ(m.Stars(9), 2);  // marks show the store as it is
  EXPECT_EQ(m.Objective(), "Level 4| 4|76");
  // The current level pulses.
  EXPECT_TRUE(m.Button(4).GetComponent<r1::LevelButtonPulse>()->enabled());
  EXPECT_FALSE(m.Button(3).GetComponent<r1::LevelButtonPulse>()->enabled());
}

TEST(LevelMap, AfterTheLastLevelEverythingIsPlayedAndTheCountIsLowered) {
  // Finishing level 15 leaves 16 in the store, one more than the map has. Both the count and the
  // selected level must come down to 15.
  Map m({{"unlockedLevels", 16}, {"levelNumber", 16}});
  auto& map = m.map();
  EXPECT_EQ(core::Keys::unlockedLevels.Get(), 15);
  for (int level = 1; level <= 14; ++level)
    EXPECT_EQ(m.Button(level).GetComponent<eng::Image>()->sprite, map.levelPlayed) << level;
  // No level is left to unlock, so the video offer is hidden.
  EXPECT_FALSE(m.Shown(map.VideoButton));
  EXPECT_EQ(core::Keys::levelNumber.Get(), 15);
  EXPECT_EQ(m.Objective(), "Level 15| 12|228");
  // There is no `star_15` here, yet no arrow shows: the stored 16 already tells that level 15 was
  // finished. A stored 15 without stars does get the arrow, as the next test shows.
  EXPECT_EQ(m.Arrows(), std::vector<int>{});
}

// The arrow points at the level played next, never at a locked one.
TEST(LevelMap, ArrowPointsAtTheLevelPlayedNext) {
  // A count of 0 still points at level 1. At 15 the stars decide: none means level 15 is still to
  // be played, while two mean nothing comes next.
  struct Case {
    int unlocked, star15;
    std::vector<int> arrows;
  } cases[] = {{0, 0, {1}}, {4, 0, {4}}, {15, 0, {15}}, {15, 2, {}}};
  for (const Case& c : cases) {
    Map m({{"unlockedLevels", c.unlocked}, {"star_15", c.star15}});
    EXPECT_EQ(m.Arrows(), c.arrows) << c.unlocked;
  }
}

// Reached by "Next" from a level's end, the map selects the next level once for the
// player and once more as it opens; the selection is reported once.
TEST(LevelMap, SelectionAfterNextIsReportedOnce) {
  Map m({{"unlockedLevels", 2}, {"star_1", 3}}, false, true);
  // Counts the recorded design events with exactly this name, so a selection made twice but
  // reported once gives 1.
  auto selected = [](int level) {
    const std::string name =
        "UI_Navigation:Level_Selection_Screen:Level_" + std::to_string(level) + "_Selected";
    int n = 0;
    for (const auto& ev : eng::Analytics::Recent())
      n += ev.value("type", "") == "design" && ev.value("name", "") == name;
    return n;
  };
  EXPECT_EQ(core::Keys::levelNumber.Get(), 2);
  EXPECT_EQ(selected(2), 1);
  // A tap of the player's own is reported again.
  m.Button(2).GetComponent<eng::Button>()->Click();
  EXPECT_EQ(selected(2), 2);
  // Puts the static flag back so that later tests don't start as if "Next" had been pressed.
  fe::UIMainMenu::IsNextClick = false;
}

TEST(LevelMap, SelectingLevelsSetsBoostersAndObjective) {
  Map m({{"unlockedLevels", 9}});
  auto& map = m.map();
  // The time booster becomes usable at level 2 and the cooking booster at level 3. Customers don't
  // rise with each level: level 4 asks for 4 but level 5 for 3, which is 3 * 19 = 57 coins.
  struct Case {
    int level;
    bool time, cook;
    const char* objective;
  } cases[] = {{2, true, false, "Level 2| 2|38"},
               {3, true, true, "Level 3| 3|57"},
               {5, true, true, "Level 5| 3|57"},
               {9, true, true, "Level 9| 6|114"}};
  for (const Case& c : cases) {
    m.Button(c.level).GetComponent<eng::Button>()->Click();
    EXPECT_EQ(m.Shown(map.TimeBoosterBtn), c.time) << c.level;
    EXPECT_EQ(m.Shown(map.TimeBoosterUnavailableBtn), !c.time) << c.level;
    EXPECT_EQ(m.Shown(map.CookingBoosterBtn), c.cook) << c.level;
    EXPECT_EQ(m.Objective(), c.objective);
    EXPECT_EQ(core::Keys::levelNumber.Get(), c.level);
    // The ring must move, leaving exactly one button marked.
    EXPECT_EQ(m.Marked("Selected"), std::vector<int>{c.level});
  }
  // A locked level only changes the booster buttons.
  m.Button(2).GetComponent<eng::Button>()->Click();
  // Called directly because the button of a locked level isn't interactable. Level 2 was selected
  // just before, with the cooking booster greyed, so the usable button can only come from this
  // call.
  map.OnLevelClick(12);
  EXPECT_TRUE(m.Shown(map.CookingBoosterBtn));
  EXPECT_EQ(m.Objective(), "Level 2| 2|38");
  EXPECT_EQ(core::Keys::levelNumber.Get(), 2);
  EXPECT_EQ(m.Marked("Selected"), std::vector<int>{2});
  // With no valid level chosen, OnNextClick must do nothing, and the map is still the active scene
  // a frame later.
  EXPECT_FALSE(map.isLevelClicked);
  map.OnNextClick();
  m.engine.Frame(1.f / 60);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UILevelSelection");
}

TEST(LevelMap, ObjectiveIsTheOneTheLevelSessionUses) {
  // The map and the level session each have their own function for the customer goal, and a
  // difference would promise the player a wrong target. The range goes well past the map's 15
  // levels.
  for (int level = 1; level <= 60; ++level)
    EXPECT_EQ(r1::ObjectiveCustomers(level), r1::TargetsForLevel(level).objective) << level;
}

TEST(LevelMap, PlayLoadsTheLevelSixSecondsLater) {
  Map m({{"unlockedLevels", 3}});
  // Level 2 is chosen although the map opened with 3 unlocked, so the last check proves that the
  // choice is kept and not the newest level.
  m.Button(2).GetComponent<eng::Button>()->Click();
  m.map().Play();
  EXPECT_TRUE(m.Shown(m.map().loadingScreen));
  // The loading bar is full when the level loads.
  const eng::Image& bar =
      *m.map().loadingScreen->Find("Track")->Find("Fill")->GetComponent<eng::Image>();
  // Three of the six seconds should fill half of the bar.
  m.engine.Advance(3.f);
  EXPECT_NEAR(bar.fillAmount, 0.5f, 0.02f);
  // At 5.9 s the map is still active and at 6.1 s the kitchen is, which pins the load to about six
  // seconds. The bar belongs to the map's scene, so it is read before that.
  m.engine.Advance(2.9f);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UILevelSelection");
  m.engine.Advance(0.2f);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "GamePlay_New");
  EXPECT_EQ(core::Keys::levelNumber.Get(), 2);
}

TEST(LevelMap, ScrollsToTheCurrentLevelAndMarksNewLevelsOnce) {
  // The LevelUnlocked flags count from 0, so this one says that level 1 was already marked as new.
  Map m({{"unlockedLevels", 12}, {"LevelUnlocked_0", 1}});
  m.engine.Advance(0.7f);
  // `values` also counts from 0: index 11 is the scroll position of level 12.
  EXPECT_FLOAT_EQ(m.map().scroller->value(), m.map().values[11]);
  m.engine.Advance(1.f);
  // Opening the map sets the flags of the 12 unlocked levels and leaves the thirteenth absent, so
  // that level can still be marked as new once it is unlocked.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(eng::PlayerPrefs::GetInt(core::Keys::LevelUnlocked(k)), 1);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(core::Keys::LevelUnlocked(12)));
  auto newMarker = [&](int level) {
    eng::GameObject& b = m.Button(level);
    // The marker is found as the button's last child, so a child added after it would break this
    // lookup.
    return b.GetChild(b.childCount() - 1)->activeSelf();
  };
  EXPECT_FALSE(newMarker(1));
  EXPECT_TRUE(newMarker(2));
  EXPECT_TRUE(newMarker(12));
  EXPECT_FALSE(newMarker(13));
  // A second visit finds every flag set.
  eng::SceneManager::LoadScene("UILevelSelection");
  m.engine.Advance(2.f);
  EXPECT_FALSE(newMarker(2));
}

TEST(LevelMap, RewardedVideosPayOnlyWhenWatchedToTheEnd) {
  Map m({{"unlockedLevels", 4}, {"PlayerTotalCash", 10}}, true);
  auto& map = m.map();
  using O = eng::AdSim::Outcome;
  // Plays the next video with `o` after `ask` asked for it.
  auto video = [&](O o, const std::function<void()>& ask) {
    ads_test::ReadyRewarded(m.engine);
    ads_test::NextOutcome(o);
    ask();
    ads_test::FinishAd(m.engine);
  };

  video(O::Skipped, [&] { map.FreeCoinVideo(); });
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 10);
  // This video pays 50 (10 becomes 60), while the FreeCoins button below pays 30 (60 becomes 90).
  // Skipping either pays nothing.
  video(O::Watched, [&] { map.FreeCoinVideo(); });
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 60);
  EXPECT_EQ(map.AccountCoinsText->text, "60");

  video(O::Skipped, [&] { m.Tap("Panel/FreeCoins"); });
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 60);
  video(O::Watched, [&] { m.Tap("Panel/FreeCoins"); });
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 90);
  EXPECT_TRUE(m.Shown(map.CongratulationPanel));
  EXPECT_EQ(map.CongratulationSText->text, "You have Got +30 free coins");
  // The congratulation panel closes by itself within this time.
  m.engine.Advance(2.6f);
  EXPECT_FALSE(m.Shown(map.CongratulationPanel));

  // The level-unlock video.
  m.Tap("Panel/Levels/VideoButton");
  ASSERT_TRUE(m.Shown(map.watchVideoPanel));
  // A skipped video unlocks nothing, and the offer can be tapped again straight away.
  video(O::Skipped, [&] { m.Tap("WatchVideoPanel/Box/UnlockLevel"); });
  EXPECT_EQ(core::Keys::unlockedLevels.Get(), 4);
  EXPECT_FALSE(m.Shown(map.levelUnlockedPanel));
  video(O::Watched, [&] { m.Tap("WatchVideoPanel/Box/UnlockLevel"); });
  EXPECT_EQ(core::Keys::unlockedLevels.Get(), 5);
  EXPECT_FALSE(m.Shown(map.watchVideoPanel));
  ASSERT_TRUE(m.Shown(map.levelUnlockedPanel));
  EXPECT_LT(map.levelUnlockedPanel->transform.localScale.x, 1.f);  // popping in
  m.engine.Advance(0.25f);
  EXPECT_FLOAT_EQ(map.levelUnlockedPanel->transform.localScale.x, 1.f);
  // The open map refreshes without a reload: the new level is selected, gets the unplayed look and
  // can be pressed. That refresh must not bind the buttons again, or one tap would count twice.
  EXPECT_EQ(m.Objective(), "Level 5| 3|57");
  EXPECT_EQ(m.Button(5).GetComponent<eng::Image>()->sprite, map.levelUnplayed);
  EXPECT_TRUE(m.Button(5).GetComponent<eng::Button>()->interactable);
  // The buttons keep their single binding.
  EXPECT_EQ(m.Button(1).GetComponent<eng::Button>()->onClick.size(), 1u);
}

TEST(LevelMap, BoostersAreBoughtFromTheMap) {
  // With one time booster owned the next costs 50 + 50 = 100, more than the 40 coins in the
  // wallet.
  Map m({{"unlockedLevels", 3}, {"PlayerTotalCash", 40}, {"TimeBoost", 1}});
  m.Tap("Panel/LevelDetails/Boosters/Booster");
  EXPECT_TRUE(m.Shown(m.At("BoosterBuyPanel").handle()));
  EXPECT_EQ(m.At("BoosterBuyPanel/Box/Title").GetComponent<eng::Text>()->text, "Time Booster");
  EXPECT_EQ(m.At("BoosterBuyPanel/Box/Price/Amount").GetComponent<eng::Text>()->text, "100");
  m.Tap("BoosterBuyPanel/Box/BuyButton");
  EXPECT_TRUE(m.At("NotEnoughCoinsPanel").activeSelf());
  EXPECT_EQ(core::Keys::TimeBoost.Get(), 1);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 40);

  // The first cooking booster costs 50, because the owned time booster doesn't raise its price:
  // 160 - 50 = 110.
  core::Keys::PlayerTotalCash.Set(160);
  m.Tap("Panel/LevelDetails/Boosters/CookBooster");
  EXPECT_EQ(m.At("BoosterBuyPanel/Box/Title").GetComponent<eng::Text>()->text, "Coock Booster");
  m.Tap("BoosterBuyPanel/Box/BuyButton");
  EXPECT_EQ(core::Keys::CookBoost.Get(), 1);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 110);
  EXPECT_EQ(
      m.At("Panel/LevelDetails/Boosters/CookBooster/Badge/Count").GetComponent<eng::Text>()->text,
      "1");
  // A successful purchase replaces the buy panel with the reward panel.
  EXPECT_TRUE(m.At("BoosterRewardPanel").activeSelf());
  EXPECT_FALSE(m.At("BoosterBuyPanel").activeSelf());
}

TEST(LevelMap, EquipmentOverviewShowsMirroredLevelsAndSellsUpgrades) {
  // The keys differ by case: `Cooker` holds the bought level and `cooker` the view's copy. The
  // copy starts at 1 with nothing bought, so it has to be corrected to 0.
  Map m({{"unlockedLevels", 2}, {"PlayerTotalCash", 600}, {"cooker", 1}, {"plates", 3}});
  m.Tap("Panel/LevelDetails/UpgradeButton");
  ASSERT_TRUE(m.At("UpgradePanel").activeSelf());
  auto lit = [&](const std::string& row) {
    // Relies on the row's layout: its second child holds the pips, and the first child of each pip
    // is the lit part.
    eng::GameObject& pips = *m.At("UpgradePanel/Board/Content/" + row).GetChild(1);
    int n = 0;
    for (size_t i = 0; i < pips.childCount(); ++i) n += pips.GetChild(i)->GetChild(0)->activeSelf();
    return n;
  };
  EXPECT_EQ(lit("Plates"), 4);
  m.Tap("UpgradePanel/Board/Content/CuttingTable");
  m.Tap("UpgradePanel/Board/Detail/UpgradeButton");
  // The cutting table costs 500, leaving 100, which is too little for the cooker; the refusal must
  // change neither cooker key.
  EXPECT_EQ(core::Keys::CuttingTable.Get(), 1);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 100);
  m.Tap("UpgradePanel/Board/Content/Cooker");
  m.Tap("UpgradePanel/Board/Detail/UpgradeButton");
  EXPECT_TRUE(m.At("UpgradePanel/NotEnoughCoins").activeSelf());
  EXPECT_EQ(core::Keys::Cooker.Get(), 0);
  EXPECT_EQ(core::Keys::cooker.Get(), 0);  // the view mirrors the real level
}

}  // namespace

TEST(LevelMap, CoinStorePopsInEachTimeItOpens) {
  Map m({{"unlockedLevels", 2}});
  // The second round matters most: the first one leaves the board and title at full size, so they
  // must be set back to zero when the store opens again.
  for (int round = 0; round < 2; ++round) {
    m.Tap("Panel/StoreButton");
    EXPECT_TRUE(m.Shown(m.map().StorePanel));
    const eng::GameObject& board = m.At("StorePanel/Box");
    const eng::GameObject& title = m.At("StorePanel/Box/Title");
    // At 0.05 s nothing has started to grow. At 0.25 s the board is growing while the title still
    // waits, and at 0.85 s both are practically full size.
    m.engine.Advance(0.05f);
    EXPECT_EQ(board.transform.localScale.x, 0.f) << round;
    m.engine.Advance(0.2f);  // the board grows from 0.1 s, the title waits for 0.3 s
    EXPECT_GT(board.transform.localScale.x, 0.f) << round;
    EXPECT_EQ(title.transform.localScale.x, 0.f) << round;
    m.engine.Advance(0.6f);
    EXPECT_GT(board.transform.localScale.x, 0.99f) << round;
    EXPECT_GT(title.transform.localScale.x, 0.99f) << round;
    m.Tap("StorePanel/Box/CloseButton");
    EXPECT_FALSE(m.Shown(m.map().StorePanel));
  }
}
