// Levels 1 and 2 from an empty store, played only by tapping the scene.
#include "kitchen_fixture.h"

namespace r1test {
namespace {

class FirstLevels : public Kitchen {
 protected:
  // One fried dish: marinate or chop, fry in the karahi, serve.
  void CookAndServe(const std::string& ingredient, const std::string& table) {
    Visit(ingredient);
    ASSERT_EQ(Chef().HoldingInRightHand, ingredient);
    Visit(table);
    WaitFor(table, "raw");
    Visit(table);
    ASSERT_EQ(Chef().HoldingInRightHand, ingredient + "raw");
    Visit("Karahi1");
    WaitFor("Karahi1", "cooked");
    Visit("Karahi1");
    ASSERT_EQ(Chef().HoldingInRightHand, ingredient + "rawcooked");
    Visit("Counter");
    EXPECT_EQ(Chef().HoldingInRightHand, "");
  }
  void CloseNewDishCard(const std::string& dish) {
    engine.Advance(2.f);
    ASSERT_TRUE(Shown("Tutorial/NewDish/" + dish));
    Tap("Tutorial/NewDish/" + dish + "/Box/Close");
    EXPECT_FALSE(Shown("Tutorial/NewDish/" + dish));
  }
  void WaitForEnd() {
    for (float t = 0; t < 10 && !core::GamePlayValues::islevelCompleted; t += 0.1f)
      engine.Advance(0.1f);
    ASSERT_TRUE(core::GamePlayValues::islevelCompleted);
    engine.Advance(0.1f);
  }
};

TEST_F(FirstLevels, TutorialLevelThenLevelTwoToCompletion) {
  Pref("unlockedLevels", 1);
  Load(1);
  CloseNewDishCard("Fish");
  WaitForCustomer();
  EXPECT_EQ(r1::TutorialManage::type, r1::TutorialManage::RecipeOrderd);
  EXPECT_TRUE(Shown("Tutorial/Panel/Recipe0"));
  EXPECT_TRUE(Shown("Tutorial/Panel/Highlight_Box"));  // the first step: the fish box
  CookAndServe("Fish", "MarinateTable1");
  WaitForEnd();
  // The first completion of level 1 gifts a time booster instead of the plain screen.
  EXPECT_TRUE(Shown("HUD/Gift"));
  Tap("HUD/Gift/Box/Ok");
  EXPECT_TRUE(Shown("HUD/Completed"));
  EXPECT_EQ(Pref("star_1"), 3);
  EXPECT_EQ(Pref("TimeBoost"), 1);
  EXPECT_EQ(Pref("levelNumber"), 2);
  EXPECT_EQ(Pref("unlockedLevels"), 2);
  // 20 coins, the karahi's bonus of 5 and a full-patience tip of 10
  EXPECT_EQ(Pref("PlayerTotalCash"), 35);
  Tap("HUD/Completed/Box/Next");
  engine.Frame(1.f / 60);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UILevelSelection");

  Load(2);
  CloseNewDishCard("Samoosa");
  WaitForCustomer();
  CookAndServe("Samoosa", "CuttingTable1");
  // Then the hurried customer of level 2 and one more, any of the first two dishes.
  for (int served = 0; served < 2; ++served) {
    WaitForCustomer(40.f);
    if (Shown("Tutorial/Booster")) Tap("Tutorial/Booster/Close");
    r1::CustomerProperties* c = Waiting();
    ASSERT_NE(c, nullptr);
    const bool fish = c->hintreq1 == 0;
    CookAndServe(fish ? "Fish" : "Samoosa", fish ? "MarinateTable1" : "CuttingTable1");
  }
  WaitForEnd();
  EXPECT_TRUE(Shown("HUD/Gift"));
  EXPECT_EQ(Pref("CookBoost"), 1);
  EXPECT_EQ(Pref("star_2"), 3);
  EXPECT_EQ(Pref("levelNumber"), 3);
  EXPECT_EQ(Pref("unlockedLevels"), 3);
  EXPECT_GE(Pref("PlayerTotalCash"), 35 + 3 * 25);
}

}  // namespace
}  // namespace r1test
