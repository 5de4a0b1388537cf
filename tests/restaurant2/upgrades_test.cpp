// The tier table's answers to the kitchen and the upgrade panel.
#include "commit_log.h"
#include "res2_fixture.h"

namespace {

using r2::UpgradeManagerRes;
using r2test::Res2;

// Each row is named after its item, so the item's name completes the path.
const std::string kRows = "Canvas/UpgradePanel/Dialog/Rows/";
const std::string kDetail = "Canvas/UpgradeDetail/Dialog/";

TEST(Res2Upgrades, CurrentTierIsClampedIntoTheTableAndUnknownNamesReadZero) {
  Res2 k;
  k.Map();
  auto& up = UpgradeManagerRes::Instance();
  struct Case {
    int stored;
    float time;
    int places;
  };
  // The oven has tiers 0 to 2. Stored values of -2 and 9 read the first and last tier, giving 5
  // and 3 seconds, while GetCurrentUpgrade returns the stored number unclamped.
  for (Case c :
       {Case{-2, 5.f, 1}, Case{0, 5.f, 1}, Case{1, 4.f, 2}, Case{2, 3.f, 2}, Case{9, 3.f, 2}}) {
    eng::PlayerPrefs::SetInt("Tandoor Oven", c.stored);
    EXPECT_FLOAT_EQ(up.GetCookingTime("Tandoor Oven"), c.time) << c.stored;
    EXPECT_EQ(up.GetPlacesLevel("Tandoor Oven"), c.places) << c.stored;
    EXPECT_EQ(up.GetCurrentUpgrade("Tandoor Oven"), c.stored);
  }
  eng::PlayerPrefs::SetInt("Naan Dough", 2);
  EXPECT_EQ(up.GetCoinsToEarn("Naan Dough"), 15);
  EXPECT_EQ(up.GetUnlockLevel("Chanay Pot"), 3);
  EXPECT_FLOAT_EQ(up.GetCookingTime("No Such Item"), 0.f);
  EXPECT_EQ(up.GetPlacesLevel("No Such Item"), 0);
  EXPECT_EQ(up.GetCoinsToEarn("No Such Item"), 0);
  EXPECT_EQ(up.GetUnlockLevel("No Such Item"), 0);
}

TEST(Res2Upgrades, BuyingWalksAThreeTierItemToItsLastTier) {
  Res2 k;
  core::Keys::PlayerTotalCash.Set(100);
  k.Map();
  k.Tap("Canvas/UpgradesButton");
  const std::string row = kRows + "Naan Dough/";
  // The image is looked up at each call, so the same lambda reads the bar before and after every
  // purchase.
  auto fill = [&] { return k.Comp<eng::Image>(row + "Progress/Fill").fillAmount; };
  EXPECT_FLOAT_EQ(fill(), 0.f);
  EXPECT_EQ(k.TextAt(row + "Buy/Price"), "100");
  k.Tap(row + "Buy");
  EXPECT_TRUE(k.Shown("Canvas/UpgradeDetail"));
  EXPECT_EQ(k.TextAt(kDetail + "Heading"), "Naan Dough");
  EXPECT_EQ(k.TextAt(kDetail + "BuyButton/Price"), "100");
  EXPECT_FALSE(k.Shown(kDetail + "TimeBar"));  // a box has no cooking time
  EXPECT_TRUE(k.Shown(kDetail + "CoinsBar"));
  // Exactly the price: bought, nothing left.
  k.Tap(kDetail + "BuyButton");
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 0);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Naan Dough"), 1);
  EXPECT_FALSE(k.Shown("Canvas/UpgradeDetail"));
  // Over its three tiers the bar stands at 0, then 1/3, then full: reaching the last tier fills it
  // completely.
  EXPECT_FLOAT_EQ(fill(), 1.f / 3.f);
  EXPECT_EQ(k.TextAt(row + "Buy/Price"), "250");
  EXPECT_EQ(k.TextAt("Canvas/UpgradePanel/Dialog/Coins"), "0");

  // One coin short: refused with the notice.
  core::Keys::PlayerTotalCash.Set(249);
  // The price is now 250, so 249 has to be refused with both the tier and the wallet untouched.
  k.Tap(row + "Buy");
  k.Tap(kDetail + "BuyButton");
  EXPECT_TRUE(k.Shown("Canvas/NotEnoughPanel"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Naan Dough"), 1);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 249);
  k.Tap("Canvas/NotEnoughPanel/Dialog/OkButton");

  // The detail panel stayed open under the notice, so its button can be tapped again without going
  // through the row.
  core::Keys::PlayerTotalCash.Set(300);
  auto commits = testutil::WatchCommits();
  k.Tap(kDetail + "BuyButton");
  // The new tier and the payment must be in the same commit, so that neither can be stored without
  // the other.
  EXPECT_EQ(commits->Last(), (testutil::Keys{"Naan Dough", "PlayerTotalCash"}));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Naan Dough"), 2);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 50);
  EXPECT_FLOAT_EQ(fill(), 1.f);
  EXPECT_FALSE(k.Shown(row + "Buy"));

  // At the last tier the panel has no price and sells nothing.
  auto& up = UpgradeManagerRes::Instance();
  // The row's button is hidden at the last tier, so the panel is opened by calling its handler
  // with the row object.
  up.OnClickUpgradeBtn(k.At(kRows + "Naan Dough"));
  EXPECT_EQ(k.TextAt(kDetail + "BuyButton/Price"), "MAX");
  EXPECT_FALSE(k.Shown(kDetail + "BuyButton"));
  // With plenty of coins in the wallet, only the missing next tier can stop the purchase.
  core::Keys::PlayerTotalCash.Set(1000);
  // The form without an argument buys the item whose panel was opened last. It is called directly
  // because the button is hidden.
  up.OnClickUpgradeBtn();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Naan Dough"), 2);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 1000);
}

TEST(Res2Upgrades, ItemsOfLaterLevelsShowWhenTheyBecomeAvailable) {
  Res2 k;
  // Level 5 lies below the grill's level 13, so that row shows only its note, while the chutney is
  // already for sale.
  core::Keys::unlockRes2Level.Set(5);
  k.Map();
  const std::string row = kRows + "Tikka Grill/";
  EXPECT_FALSE(k.Shown("Canvas/UpgradePanel"));
  k.Tap("Canvas/UpgradesButton");
  EXPECT_TRUE(k.Shown(row + "Note"));
  EXPECT_EQ(k.TextAt(row + "Note/Text"), "Item will be availabel at level 13");
  EXPECT_FALSE(k.Shown(row + "Buy"));
  EXPECT_FALSE(k.Shown(row + "Progress"));
  EXPECT_FALSE(k.Shown(row + "Icon"));
  EXPECT_FALSE(k.Shown(kRows + "Imli Chutney/Note"));
  EXPECT_TRUE(k.Shown(kRows + "Imli Chutney/Buy"));
}

TEST(Res2Upgrades, ComparisonBarsScaleFromBaseToLastTier) {
  Res2 k;
  k.Map();
  auto& up = UpgradeManagerRes::Instance();
  // Times fall from 8 to 5, a span of 3. At tier 1 the current bar is (8 - 7) / 3 = 1/3 and the
  // next one (8 - 6) / 3 = 2/3.
  r2::Data oven{
      "Oven", {{8, 0, 0, 0, ""}, {7, 0, 0, 10, ""}, {6, 0, 0, 20, ""}, {5, 0, 0, 30, ""}}, 1};
  r2::Data flat{"Flat", {{5, 2, 3, 0, ""}, {5, 2, 3, 10, ""}, {5, 2, 3, 20, ""}}, 1};
  // The vector stores copies, so changing oven or flat after this point would not reach the table.
  up.UpgradeData.upgradesData.push_back(oven);
  up.UpgradeData.upgradesData.push_back(flat);
  eng::PlayerPrefs::SetInt("Oven", 1);
  // The object's name is what links it to the table row and to the stored tier, so a bare object
  // called "Oven" is enough.
  up.OnClickUpgradeBtn(eng::CreateObject("Oven"));
  const std::string bar = kDetail + "TimeBar/Frame/";
  EXPECT_NEAR(k.Comp<eng::Image>(bar + "Current").fillAmount, 1.f / 3.f, 1e-5);
  EXPECT_NEAR(k.Comp<eng::Image>(bar + "Next").fillAmount, 2.f / 3.f, 1e-5);
  std::vector<std::string> shown;
  // Only active labels count, since the bar may hold more of them than the item has tiers.
  for (auto& l : k.At(bar + "Labels").children())
    if (l->activeSelf()) shown.push_back(l->GetComponent<eng::Text>()->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5"}));
  // Places and coins are 0 at every tier of this item, so those bars are hidden. The flat item has
  // 2 and 3 there and shows them.
  EXPECT_FALSE(k.Shown(kDetail + "PlaceBar"));
  EXPECT_FALSE(k.Shown(kDetail + "CoinsBar"));
  // The price comes from the tier being bought, index 2, and not from the current one, which holds
  // 10.
  EXPECT_EQ(k.TextAt(kDetail + "BuyButton/Price"), "20");

  // Equal values at every tier: the bars show full, never NaN.
  up.OnClickUpgradeBtn(eng::CreateObject("Flat"));
  // The flat item's last tier equals its base, so the span that the bars divide by is 0.
  for (const char* b : {"TimeBar", "PlaceBar", "CoinsBar"}) {
    EXPECT_EQ(k.Comp<eng::Image>(kDetail + b + "/Frame/Current").fillAmount, 1.f) << b;
    EXPECT_EQ(k.Comp<eng::Image>(kDetail + b + "/Frame/Next").fillAmount, 1.f) << b;
  }
}

TEST(Res2Upgrades, ABoughtTierCooksFasterAtTheNextLevelStart) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  core::Keys::PlayerTotalCash.Set(150);
  k.Level(2);
  k.Tap("Canvas/HUD/UpgradeButton");
  EXPECT_TRUE(k.Shown("Canvas/UpgradePanel"));
  k.Tap(kRows + "Tandoor Oven/Buy");
  k.Tap(kDetail + "BuyButton");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Tandoor Oven"), 1);
  // The purchase does not touch the oven already standing in this level, which keeps the 5 seconds
  // it started with.
  EXPECT_FLOAT_EQ(k.Comp<r2::Equipment>("Canvas/Kitchen/Tandoor_1").timeToCook, 5.f);
  // Loading the level again reads the stored tier 1: 4 seconds and two places, so the second
  // tandoor opens and its lock goes.
  k.Level(2);
  EXPECT_FLOAT_EQ(k.Comp<r2::Equipment>("Canvas/Kitchen/Tandoor_1").timeToCook, 4.f);
  EXPECT_TRUE(k.Shown("Canvas/Kitchen/Tandoor_2"));
  EXPECT_FALSE(k.Shown("Canvas/Kitchen/Tandoor_2_Lock"));
}

}  // namespace
