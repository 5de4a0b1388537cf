// Boxes, equipment, plates, the lassi pot, the combination table and the customers'
// cards, driven by taps.
#include "res2_fixture.h"

namespace {

using r2::Equipment;
using r2::Plate;
using r2test::Res2;
using State = Equipment::CurrentState;

// Drives the kitchen mostly by taps on scene paths under this prefix and checks what ends up in
// equipment, plates and glasses. Food goes from a box into a free place, cooks as time runs, and
// moves on to a plate that can combine with it. Stored keys such as tutorial1, UnlockPlates and
// the tiers are set before Level(), which reads them at the start. The order helpers come after
// Level(), because they edit the objective it selected.
const std::string kKitchen = "Canvas/Kitchen/";

// Every customer of the level orders the one recipe `id` (1 naan, 2 lassi).
void OnlyOrders(Res2& k, int id) {
  // Replaces the list by a single one-dish order, so scripted and random draws alike give this
  // recipe. Tests use it to keep customers from taking the food they examine.
  auto& gm = k.gm();
  gm.objectiveData[gm.PerviosStars].Objectives[gm.CurrentLevel - 1].LevelOrders = {{{id}}};
}
// Customers who only want lassi: plates are never served.
void LassiOnly(Res2& k) { OnlyOrders(k, 2); }

TEST(Res2Kitchen, CombinationLookupIsOrderFree) {
  r2::RecipeCombinations combos;
  combos.RecipeCombinationsList = {{"", "Naan", "Naan"}, {"Chanay", "Naan", "Chanay Naan"}};
  // The table holds two pairs, and the first four cases ask for each of them both ways round. The
  // last two ask for pairs it does not list.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Naan", "Chanay", "Chanay Naan"},
      {"Chanay", "Naan", "Chanay Naan"},
      {"", "Naan", "Naan"},
      {"Naan", "", "Naan"},
      {"Naan", "Naan", ""},
      {"", "Chanay", ""},
  };
  for (auto [a, b, made] : cases)
    EXPECT_EQ(combos.GetRecipeCombinationResult(a, b), made) << a << " + " << b;
}

TEST(Res2Kitchen, BoxToTandoorToPlateWithTheBoxPriceAsValue) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);
  // Nobody may want naan here, or a tap on the plate could serve it.
  LassiOnly(k);
  auto& tandoor = k.Comp<Equipment>(kKitchen + "Tandoor_1");
  EXPECT_FLOAT_EQ(tandoor.timeToCook, 5.f);
  EXPECT_FALSE(k.Shown(kKitchen + "Tandoor_2"));  // a second place comes with a tier
  EXPECT_TRUE(k.Shown(kKitchen + "Tandoor_2_Lock"));
  k.Tap(kKitchen + "StorageBox_Naan");
  EXPECT_EQ(tandoor.State, State::cooking);
  EXPECT_EQ(tandoor.Coins, 10);
  // A second tap finds no free tandoor.
  k.Tap(kKitchen + "StorageBox_Naan");
  // Still the price of one naan: a refused tap must not add a second 10 to the food already
  // cooking.
  EXPECT_EQ(tandoor.Coins, 10);
  k.Tap(kKitchen + "Tandoor_1");  // still cooking: nothing
  EXPECT_EQ(tandoor.State, State::cooking);
  // Exactly the cooking time checked above.
  k.Run(5.f);
  EXPECT_EQ(tandoor.State, State::cooked);
  k.Tap(kKitchen + "Tandoor_1");
  auto& plate = k.Comp<Plate>(kKitchen + "Plate_1");
  EXPECT_EQ(plate.CurrentlyHeldRecipe, "Naan");
  // The price set at the box has travelled through the tandoor to the plate, where serving would
  // collect it.
  EXPECT_EQ(plate.CoinsAmount, 10);
  EXPECT_EQ(tandoor.State, State::idle);
  EXPECT_TRUE(k.Shown(kKitchen + "Plate_1/Food/Naan"));
  EXPECT_EQ(k.TextAt(kKitchen + "Plate_1/Label"), "Naan");
}

TEST(Res2Kitchen, BurntFoodGoesToTheBinWithoutCountingAsTrash) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);
  LassiOnly(k);
  auto& tandoor = k.Comp<Equipment>(kKitchen + "Tandoor_1");
  k.Tap(kKitchen + "StorageBox_Naan");
  // Five seconds to cook and 9.5 s of the time before burning. One second more tips it over, so
  // the limit lies between 9.5 and 10.5 s after cooking.
  k.Run(5.f + 9.5f);
  EXPECT_EQ(tandoor.State, State::cooked);
  EXPECT_LT(tandoor.FillBar->fillAmount, 0.1f);  // draining toward burnt
  k.Run(1.f);
  EXPECT_EQ(tandoor.State, State::burn);
  k.Tap(kKitchen + "Tandoor_1");
  EXPECT_EQ(tandoor.State, State::idle);
  // Burnt food plays the bin animation but leaves the trash count alone, unlike a plate thrown
  // away by taps.
  EXPECT_EQ(k.gm().TrashInThisLevel, 0);
  EXPECT_TRUE(k.gm().BinAnimator->IsTriggerSet("Trash"));
  EXPECT_EQ(k.Comp<Plate>(kKitchen + "Plate_1").CurrentlyHeldRecipe, "");
}

TEST(Res2Kitchen, ThreeQuickTapsThrowAPlateAwayAndAPauseRestartsTheCount) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);
  LassiOnly(k);
  auto& plate = k.Comp<Plate>(kKitchen + "Plate_1");
  k.Tap(kKitchen + "Plate_1");  // empty: not counted
  EXPECT_EQ(plate.TrashTaps, 0);
  k.Tap(kKitchen + "StorageBox_Naan");
  k.Run(5.1f);
  k.Tap(kKitchen + "Tandoor_1");
  // No customer wants naan, so these taps serve nothing and count toward throwing it away: two so
  // far.
  k.Tap(kKitchen + "Plate_1");
  k.Tap(kKitchen + "Plate_1");
  // A pause of just over a second drops the two taps. The next tap is the first of a new count,
  // and the naan goes only with the third.
  k.Run(1.1f);
  EXPECT_EQ(plate.TrashTaps, 0);
  k.Tap(kKitchen + "Plate_1");
  EXPECT_EQ(plate.CurrentlyHeldRecipe, "Naan");
  k.Tap(kKitchen + "Plate_1");
  k.Tap(kKitchen + "Plate_1");
  EXPECT_EQ(plate.CurrentlyHeldRecipe, "");
  EXPECT_EQ(plate.CoinsAmount, 0);
  // Three taps throw away one plate, so the count rises by one.
  EXPECT_EQ(k.gm().TrashInThisLevel, 1);
  EXPECT_FALSE(k.Shown(kKitchen + "Plate_1/Food"));
}

TEST(Res2Kitchen, CookedFoodGoesToTheFirstPlateItCombinesWith) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  // Three plates are needed, and level 3 does not unlock any by itself.
  core::Keys::UnlockPlates.Set(3);
  k.Level(3);
  LassiOnly(k);
  // Plate 1 holds chanay, plate 2 naan: a new naan goes onto plate 1 (chanay naan),
  // although the empty plate 3 would take it too.
  auto& p1 = k.Comp<Plate>(kKitchen + "Plate_1");
  auto& p2 = k.Comp<Plate>(kKitchen + "Plate_2");
  p1.GenerateUI("Chanay");
  p2.GenerateUI("Naan");
  k.Tap(kKitchen + "StorageBox_Naan");
  k.Run(5.1f);
  // The plates are tried in order: plate 1 turns chanay and naan into chanay naan, so plates 2 and
  // 3 stay as they were.
  k.Tap(kKitchen + "Tandoor_1");
  EXPECT_EQ(p1.CurrentlyHeldRecipe, "Chanay Naan");
  EXPECT_EQ(p2.CurrentlyHeldRecipe, "Naan");
  EXPECT_EQ(k.Comp<Plate>(kKitchen + "Plate_3").CurrentlyHeldRecipe, "");
}

TEST(Res2Kitchen, AutoPlacingTierTwoPutsOutThreeAndWaitsUntilAllAreTaken) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  core::Keys::UnlockPlates.Set(3);
  // The tier is stored under the item's name and must be there before the level sets up its
  // equipment.
  eng::PlayerPrefs::SetInt("Chanay Pot", 2);
  k.Level(3);
  LassiOnly(k);
  auto& pot = k.Comp<Equipment>(kKitchen + "ChanayPot_1");
  EXPECT_FLOAT_EQ(pot.timeToCook, 4.f);
  k.Tap(kKitchen + "StorageBox_Chanay");
  k.Run(4.1f);
  // With this tier no tap on the pot is needed: when the time is up it puts out its three portions
  // and is idle again.
  EXPECT_EQ(pot.State, State::idle);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(k.Shown(kKitchen + "Chanay_" + std::to_string(i)));
  EXPECT_EQ(k.Comp<r2::StorageBox>(kKitchen + "Chanay_1").Price, 8);
  k.Tap(kKitchen + "StorageBox_Chanay");
  // Idle alone does not mean free; the box tap is refused while portions are still out.
  EXPECT_EQ(pot.State, State::idle);  // outputs still out
  k.Tap(kKitchen + "Chanay_1");
  k.Tap(kKitchen + "Chanay_2");
  k.Tap(kKitchen + "StorageBox_Chanay");
  // Two of three taken is not enough, since one portion still blocks the pot.
  EXPECT_EQ(pot.State, State::idle);
  k.Tap(kKitchen + "Chanay_3");
  EXPECT_FALSE(k.Shown(kKitchen + "Chanay_3"));
  // The first two portions went to the other plates, so the third ends up on plate 3 with its own
  // price of 8.
  EXPECT_EQ(k.Comp<Plate>(kKitchen + "Plate_3").CurrentlyHeldRecipe, "Chanay");
  EXPECT_EQ(k.Comp<Plate>(kKitchen + "Plate_3").CoinsAmount, 8);
  k.Tap(kKitchen + "StorageBox_Chanay");
  EXPECT_EQ(pot.State, State::cooking);
}

TEST(Res2Kitchen, LockedEquipmentAndBoxesStayOutOfReach) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(2);
  // The karahi and halwa pot open at level 4, chutney at 5, the grill at 13.
  for (const char* box : {"StorageBox_Puri", "StorageBox_Halwa", "StorageBox_Chanay",
                          "StorageBox_Chutney", "StorageBox_Tikka"})
    EXPECT_FALSE(k.Shown(kKitchen + box)) << box;
  EXPECT_FALSE(k.Shown(kKitchen + "Karahi_1"));
  EXPECT_TRUE(k.Shown(kKitchen + "Karahi_1_Lock"));
  // A hidden place never takes food, even when a tier makes it the first free one.
  auto& t2 = k.Comp<Equipment>(kKitchen + "Tandoor_2");
  // The first tap fills the one visible tandoor. The second has nowhere to go and must not fall
  // through to the hidden one.
  k.Tap(kKitchen + "StorageBox_Naan");
  k.Tap(kKitchen + "StorageBox_Naan");
  EXPECT_EQ(t2.currentlyHeldRecipe, "");
}

TEST(Res2Kitchen, CookingBoosterCooksAtOnceNeverBurnsAndFillsTheLassiPot) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  core::Keys::CookingBoosterActive.Set(1);
  k.Level(1);
  LassiOnly(k);
  EXPECT_TRUE(r2::ResturentTwoBoosters::isCookingBooster);
  EXPECT_EQ(core::Keys::CookingBoosterActive.Get(), 0);  // one level per purchase
  // One frame is enough for the pot, where the normal fill takes seconds.
  k.engine.Frame(r2test::kFrame);
  EXPECT_TRUE(k.Shown(kKitchen + "Glass_1"));
  k.Tap(kKitchen + "StorageBox_Naan");
  k.engine.Frame(r2test::kFrame);
  auto& tandoor = k.Comp<Equipment>(kKitchen + "Tandoor_1");
  EXPECT_EQ(tandoor.State, State::cooked);
  // Far beyond the 15 s or so in which food would normally cook and burn.
  k.Run(30.f);
  EXPECT_EQ(tandoor.State, State::cooked);
  // The next level is back to normal.
  k.Level(1);
  // The flag is static and outlives the level, so the level start has to clear it once the
  // purchase is used up.
  EXPECT_FALSE(r2::ResturentTwoBoosters::isCookingBooster);
}

TEST(Res2Kitchen, TutorialCooksAtOnceButTheLassiPotKeepsItsTime) {
  Res2 k;
  // tutorial1 is left unset, which makes this level start the tutorial.
  k.Level(1);
  ASSERT_TRUE(r2::tutorialsRes2::isTutorial);
  k.Tap(kKitchen + "StorageBox_Naan");
  k.engine.Frame(r2test::kFrame);
  EXPECT_EQ(k.Comp<Equipment>(kKitchen + "Tandoor_1").State, State::cooked);
  EXPECT_FALSE(k.Shown(kKitchen + "Glass_1"));
  // The tutorial also switches off burning, so a slow player never loses the guided naan.
  k.Run(30.f);
  EXPECT_EQ(k.Comp<Equipment>(kKitchen + "Tandoor_1").State, State::cooked);
}

TEST(Res2Kitchen, LassiGlassesFollowThePotTierAndRefillWhenAllAreTaken) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  core::Keys::LassiMatkka.Set(1);
  k.Level(2);
  // Everyone wants naan, so taps on a glass cannot serve it and count toward the bin.
  OnlyOrders(k, 1);
  auto& pot = k.Comp<r2::LassiHandler>(kKitchen + "LassiPot");
  // The stored tier shortens the filling from 8 to 7 s, gives two glasses and raises the price
  // from 8 to 10.
  EXPECT_FLOAT_EQ(pot.TimeToFill, 7.f);
  k.Run(7.1f);
  EXPECT_TRUE(k.Shown(kKitchen + "Glass_1"));
  EXPECT_TRUE(k.Shown(kKitchen + "Glass_2"));
  EXPECT_FALSE(k.Shown(kKitchen + "Glass_3"));
  EXPECT_EQ(k.Comp<Plate>(kKitchen + "Glass_1").CoinsAmount, 10);
  // The pot stays shut while a glass is out; it opens again once both are gone.
  EXPECT_FALSE(pot.canCook);
  // Nobody wants lassi at once: three quick taps bin a glass.
  for (int i = 0; i < 3; ++i) k.Tap(kKitchen + "Glass_1");
  EXPECT_FALSE(k.Shown(kKitchen + "Glass_1"));
  EXPECT_FALSE(pot.canCook);  // one glass still out
  for (int i = 0; i < 3; ++i) k.Tap(kKitchen + "Glass_2");
  EXPECT_TRUE(pot.canCook);
  // One for each glass, not one for each tap.
  EXPECT_EQ(k.gm().TrashInThisLevel, 2);
}

// "UnlockPlates" at level start: the second plate on level 2, the third and fourth on
// level 8; a stored value beyond the plates shows them all.
TEST(Res2Kitchen, PlatesUnlockOnLevelsTwoAndEight) {
  struct Case {
    int level, stored, after, shown;
  };
  // Level 2 lifts a stored 1 to 2 but leaves a 2 alone. Level 8 adds one plate per start: 2
  // becomes 3, and 3 becomes 4, where it stops. Level 3 changes nothing, and the stored 9 is kept
  // although four plates are shown.
  const Case cases[] = {{1, 0, 0, 1}, {2, 1, 2, 2}, {3, 1, 1, 1}, {2, 2, 2, 2},
                        {8, 2, 3, 3}, {8, 3, 4, 4}, {8, 4, 4, 4}, {5, 9, 9, 4}};
  for (const Case& c : cases) {
    Res2 k;
    core::Keys::tutorial1.Set(1);
    // For 0 the key is left unwritten, as in a new store, and not written as zero.
    if (c.stored) core::Keys::UnlockPlates.Set(c.stored);
    k.Level(c.level);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("UnlockPlates", 0), c.after) << c.level << "/" << c.stored;
    for (int p = 1; p <= 4; ++p) {
      std::string n = std::to_string(p);
      EXPECT_EQ(k.Shown(kKitchen + "Plate_" + n), p <= c.shown) << c.level << "/" << c.stored;
      // A place shows either its plate or its lock, never both.
      EXPECT_EQ(k.Shown(kKitchen + "PlateLock_" + n), p > c.shown);
    }
  }
}

}  // namespace
