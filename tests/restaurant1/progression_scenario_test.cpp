// From an empty store: level 1, an upgrade and a booster bought on the map, level 2
// played with the booster; only taps on the scenes.
#include "kitchen_fixture.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/scenes.h"

namespace r1test {
namespace {

// Plays whole sessions on top of the kitchen fixture, moving between the map and the kitchen
// through one shared store. The helpers wrap the repeated steps of cooking, closing cards, waiting
// for the end and starting from the map. Their ASSERTs leave just the helper, so the calling test
// goes on after a failure.
class Progression : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    r1::RegisterLevelMapScenes();  // the real map instead of the fixture's stand-in
  }
  // Takes the ingredient to the table, waits, carries it on to the karahi, waits again and serves
  // it. A second visit to each station picks the food up. The held name records the steps: "Fish"
  // becomes "Fishrawcooked".
  void CookAndServe(const std::string& ingredient, const std::string& table) {
    Visit(ingredient);
    Visit(table);
    WaitFor(table, "raw");
    Visit(table);
    Visit("Karahi1");
    WaitFor("Karahi1", "cooked");
    Visit("Karahi1");
    ASSERT_EQ(Chef().HoldingInRightHand, ingredient + "rawcooked");
    Visit("Counter");
  }
  void CloseNewDishCard(const std::string& dish) {
    // Gives the card time to appear before its close button is tapped.
    engine.Advance(2.f);
    Tap("Tutorial/NewDish/" + dish + "/Box/Close");
  }
  void WaitForEnd() {
    // Advances in small steps to stop soon after the level ends, and gives up after 60 s of game
    // time so that a stuck level fails instead of looping forever.
    for (float t = 0; t < 60 && !core::GamePlayValues::islevelCompleted; t += 0.1f)
      engine.Advance(0.1f);
    ASSERT_TRUE(core::GamePlayValues::islevelCompleted);
    engine.Advance(0.1f);
  }
  void PlayFromMap() {
    engine.Advance(1.6f);  // the map's panels pop in
    Tap("LevelMap/Panel/Play");
    // Just over the six seconds the map waits before it loads the level.
    engine.Advance(6.1f);
    ASSERT_EQ(eng::SceneManager::activeScene().name, "GamePlay_New");
    engine.Advance(1.2f);  // the loading cover goes
  }
};

TEST_F(Progression, LevelOneThenShoppingThenLevelTwoWithTheTimeBooster) {
  // Pref with a value writes the store, and without one reads it.
  Pref("unlockedLevels", 1);  // the first-run default
  eng::SceneManager::LoadScene("UILevelSelection");
  engine.Frame(1.f / 60);
  EXPECT_EQ(Pref("levelNumber"), 1);
  PlayFromMap();

  CloseNewDishCard("Fish");
  WaitForCustomer();
  CookAndServe("Fish", "MarinateTable1");
  WaitForEnd();
  Tap("HUD/Gift/Box/Ok");
  Tap("HUD/Completed/Box/Next");
  engine.Frame(1.f / 60);
  ASSERT_EQ(eng::SceneManager::activeScene().name, "UILevelSelection");
  ASSERT_EQ(Pref("PlayerTotalCash"), 35);  // 20 coins, the karahi's 5 and a tip of 10
  // The gift of level 1 is a time booster, so the one bought later is the second and costs 100.
  ASSERT_EQ(Pref("TimeBoost"), 1);
  EXPECT_EQ(Pref("levelNumber"), 2);

  // Coins from elsewhere (the shop, daily rewards) pay for the shopping.
  Pref("PlayerTotalCash", 630);
  engine.Advance(1.6f);
  Tap("LevelMap/Panel/LevelDetails/UpgradeButton");
  Tap("LevelMap/UpgradePanel/Board/Content/Cooker");
  Tap("LevelMap/UpgradePanel/Board/Detail/UpgradeButton");
  // The cooker costs 500, which leaves 630 - 500 = 130. Both cooker keys must hold the new level.
  EXPECT_EQ(Pref("Cooker"), 1);
  EXPECT_EQ(Pref("cooker"), 1);
  EXPECT_EQ(Pref("PlayerTotalCash"), 130);
  Tap("LevelMap/UpgradePanel/Board/CloseButton");
  Tap("LevelMap/Panel/LevelDetails/Boosters/Booster");
  engine.Advance(1.2f);  // the buy button pops in
  Tap("LevelMap/BoosterBuyPanel/Box/BuyButton");
  EXPECT_EQ(Pref("TimeBoost"), 2);
  // 130 - 100 = 30, the amount the wallet caption must show as well.
  EXPECT_EQ(Pref("PlayerTotalCash"), 30);
  engine.Advance(0.3f);
  Tap("LevelMap/BoosterRewardPanel/OkButton");
  EXPECT_EQ(At("LevelMap/Panel/Wallet/Coins").GetComponent<eng::Text>()->text, "30");

  PlayFromMap();
  EXPECT_EQ(Session().levelNumber, 2);
  CloseNewDishCard("Samoosa");
  WaitForCustomer();
  CookAndServe("Samoosa", "CuttingTable1");
  // Remembers that the booster introduction came up, because the loop below would also finish
  // without it.
  bool used = false;
  for (int served = 0; served < 2; ++served) {
    WaitForCustomer(40.f);
    if (Shown("Tutorial/Booster")) {
      // The hurried customer brings the time-booster introduction and its button.
      Tap("Tutorial/Booster/Close");
      ASSERT_TRUE(Shown("HUD/Boosters/TimeBooster"));
      Tap("HUD/Boosters/TimeBooster");
      EXPECT_TRUE(r1::BoosterManager::TimerBooster);
      used = true;
    }
    // Fetched after the introduction is closed. The customer's first request decides the dish: 0
    // is fish, otherwise a samoosa, each with its own preparation table.
    r1::CustomerProperties* c = Waiting();
    ASSERT_NE(c, nullptr);
    const bool fish = c->hintreq1 == 0;
    CookAndServe(fish ? "Fish" : "Samoosa", fish ? "MarinateTable1" : "CuttingTable1");
  }
  EXPECT_TRUE(used);
  WaitForEnd();

  // Two were owned and one was used.
  EXPECT_EQ(Pref("TimeBoost"), 1);
  EXPECT_EQ(Pref("CookBoost"), 1);  // the gift of the first level-2 win
  EXPECT_EQ(Pref("Cooker"), 1);
  EXPECT_EQ(Pref("cooker"), 1);
  EXPECT_EQ(Pref("unlockedLevels"), 3);
  // A lower bound: the 30 coins left plus 20 for each of three dishes make 90, and tips can add to
  // that.
  EXPECT_GE(Pref("PlayerTotalCash"), 30 + 3 * 20);
}

TEST_F(Progression, TimeBoosterHoldsAWaitingCustomersPatienceForThirtySeconds) {
  // Keeps the new-dish cards from interrupting the timing below.
  IntroduceAllDishes();
  Pref("unlockedLevels", 6);
  Pref("TimeBoost", 1);
  Load(5);
  WaitForCustomer();
  r1::CustomerProperties* c = Waiting();
  engine.Advance(1.f);
  const float before = c->Patience();
  ASSERT_LT(before, 1.f);  // patience drains without a booster
  Tap("HUD/Boosters/TimeBooster");
  ASSERT_TRUE(r1::BoosterManager::TimerBooster);
  // Read after the booster starts, so patience lost before the tap doesn't count. It must be
  // unchanged 29 s later and drain again once the 30 s are over.
  const float held = c->Patience();
  engine.Advance(29.f);
  EXPECT_FLOAT_EQ(c->Patience(), held);
  engine.Advance(2.f);
  EXPECT_FALSE(r1::BoosterManager::TimerBooster);
  engine.Advance(1.f);
  EXPECT_LT(c->Patience(), held);
  EXPECT_EQ(Pref("TimeBoost"), 0);
}

TEST_F(Progression, BoughtPlacesStandInTheKitchen) {
  struct Case {
    std::vector<std::pair<const char*, int>> bought;
    bool cutting2, marinate2, karahi2, cooker2;
    int plates;
  } cases[] = {
      {{}, false, false, false, false, 1},
      {{{"CuttingTable", 1}, {"FryStove", 1}, {"Plates", 2}}, true, false, true, false, 3},
      {{{"MerenateTable", 1}, {"CookerStove", 1}, {"Plates", 3}}, false, true, false, true, 4}};
  for (const Case& c : cases) {
    // The store keeps the purchases of the previous case, so the five keys are cleared before this
    // case's own are written and the kitchen is loaded again.
    for (const char* key : {"CuttingTable", "MerenateTable", "FryStove", "CookerStove", "Plates"})
      Pref(key, 0);
    for (auto& [key, level] : c.bought) Pref(key, level);
    Load(5);
    // Each table or stove bought adds the second station of its kind; FryStove stands for the
    // second karahi and CookerStove for the second cooker.
    EXPECT_EQ(Shown("Kitchen/Stations/CuttingTable2"), c.cutting2);
    EXPECT_EQ(Shown("Kitchen/Stations/MarinateTable2"), c.marinate2);
    EXPECT_EQ(Shown("Kitchen/Stations/Karahi2"), c.karahi2);
    EXPECT_EQ(Shown("Kitchen/Stations/Cooker2"), c.cooker2);
    EXPECT_TRUE(Shown("Kitchen/Stations/Karahi1"));
    EXPECT_TRUE(Shown("Kitchen/Stations/Cooker1"));
    // One plate is there from the start and each bought level adds one: levels 0, 2 and 3 give 1,
    // 3 and 4 plates.
    int plates = 0;
    for (int i = 1; i <= 4; ++i) plates += Shown("Kitchen/Stations/Plate" + std::to_string(i));
    EXPECT_EQ(plates, c.plates);
  }
}

}  // namespace
}  // namespace r1test
