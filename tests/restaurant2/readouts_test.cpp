// What the player reads and how the back key leaves: every coin read-out follows the
// wallet after each purchase, and Escape closes the topmost open panel first.
#include "res2_fixture.h"

namespace {

using r2test::Res2;

// Both prefixes end in a slash, so a child's name can be appended directly to form a full path.
const std::string kRow = "Canvas/UpgradePanel/Dialog/Rows/Naan Dough/";
const std::string kDetail = "Canvas/UpgradeDetail/Dialog/";

// One frame runs with Escape held and one after its release, so two calls in a row count as two
// separate presses.
void PressBack(Res2& k) {
  k.engine.KeyDown(eng::Key::Escape);
  k.engine.Frame(r2test::kFrame);
  k.engine.KeyUp(eng::Key::Escape);
  k.engine.Frame(r2test::kFrame);
}

// Starts from the map, whose own button opens the list. The results of the taps are dropped, so a
// purchase that fails shows up only in the caller's check of the wallet.
void BuyNaanDough(Res2& k) {
  k.Tap("Canvas/UpgradesButton");
  k.Tap(kRow + "Buy");
  k.Tap(kDetail + "BuyButton");
}

TEST(Res2Readouts, TheMapsTopBarFollowsAnUpgradeBought) {
  Res2 k;
  core::Keys::PlayerTotalCash.Set(300);
  k.Map();
  EXPECT_EQ(k.TextAt("Canvas/Coins/Text"), "300");
  BuyNaanDough(k);
  // 300 less the price of 100. This must hold first, or the read-outs below would be compared with
  // a purchase that never happened.
  ASSERT_EQ(core::Keys::PlayerTotalCash.Get(), 200);
  EXPECT_EQ(k.TextAt("Canvas/Coins/Text"), "200");
  EXPECT_EQ(k.TextAt("Canvas/UpgradePanel/Dialog/Coins"), "200");
}

TEST(Res2Readouts, TheUpgradeListFollowsABoosterBought) {
  Res2 k;
  core::Keys::PlayerTotalCash.Set(1000);
  k.Map();
  k.Tap("Canvas/UpgradesButton");
  EXPECT_EQ(k.TextAt("Canvas/UpgradePanel/Dialog/Coins"), "1000");
  // The list is closed while the booster is bought, so the later check covers the text it shows on
  // being opened again.
  k.Tap("Canvas/UpgradePanel/Dialog/CloseButton");
  k.Tap("Canvas/LevelDetails/CandyBooster");
  // The booster's price is not written here: the remainder comes from the wallet, and its
  // differing from 1000 proves that something was bought.
  const std::string left = std::to_string(core::Keys::PlayerTotalCash.Get());
  ASSERT_NE(left, "1000");
  k.Tap("Canvas/UpgradesButton");
  EXPECT_EQ(k.TextAt("Canvas/UpgradePanel/Dialog/Coins"), left);
  EXPECT_EQ(k.TextAt("Canvas/Coins/Text"), left);
}

TEST(Res2Readouts, TheLevelHudFollowsAnUpgradeBoughtInTheLevel) {
  Res2 k;
  core::Keys::tutorial1.Set(2);
  core::Keys::PlayerTotalCash.Set(300);
  k.Level(3);
  k.Run(0.5f);
  EXPECT_EQ(k.TextAt("Canvas/HUD/Coins/Text"), "300");
  k.Tap("Canvas/HUD/UpgradeButton");
  k.Tap(kRow + "Buy");
  k.Tap(kDetail + "BuyButton");
  ASSERT_EQ(core::Keys::PlayerTotalCash.Get(), 200);
  EXPECT_EQ(k.TextAt("Canvas/HUD/Coins/Text"), "200");
}

TEST(Res2Readouts, BackClosesTheTopmostPanelOfTheMapThenLeaves) {
  Res2 k;
  core::Keys::PlayerTotalCash.Set(1000);
  eng::SceneManager::Register("UIMainMenu", [] { eng::CreateObject("Menu"); });
  k.Map();
  k.Tap("Canvas/UpgradesButton");
  k.Tap(kRow + "Buy");
  ASSERT_TRUE(k.Shown("Canvas/UpgradeDetail"));
  PressBack(k);
  EXPECT_FALSE(k.Shown("Canvas/UpgradeDetail"));
  EXPECT_TRUE(k.Shown("Canvas/UpgradePanel"));
  PressBack(k);
  EXPECT_FALSE(k.Shown("Canvas/UpgradePanel"));
  EXPECT_EQ(eng::SceneManager::activeScene().name, "LevelSectionRes2");
  k.Tap("Canvas/StoreButton");
  ASSERT_TRUE(k.Shown("Canvas/StorePanel"));
  PressBack(k);
  EXPECT_FALSE(k.Shown("Canvas/StorePanel"));
  EXPECT_EQ(eng::SceneManager::activeScene().name, "LevelSectionRes2");
  PressBack(k);
  k.engine.Frame(r2test::kFrame);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UIMainMenu");
}

TEST(Res2Readouts, BackClosesTheLevelsUpgradeListBeforeItPauses) {
  Res2 k;
  core::Keys::tutorial1.Set(2);
  k.Level(3);
  k.Run(0.5f);
  k.Tap("Canvas/HUD/UpgradeButton");
  ASSERT_TRUE(k.Shown("Canvas/UpgradePanel"));
  PressBack(k);
  EXPECT_FALSE(k.Shown("Canvas/UpgradePanel"));
  // The first press is used up by closing the list. Only the second, with no panel open, may pause
  // the level.
  EXPECT_FALSE(k.gm().isPaused);
  PressBack(k);
  EXPECT_TRUE(k.gm().isPaused);
}

}  // namespace
