/*
 * Plays the start of level 1 by taps alone, from naan box to tandoor to plate to customer,
 * checking the tutorial panels on the way and ending with one customer served and 10 coins earned.
 */
#include "res2_fixture.h"

namespace {

using r2test::Res2;

TEST(Res2Smoke, LevelOneTutorialServesNaanByTapping) {
  Res2 k;
  k.Level(1);
  EXPECT_TRUE(r2::tutorialsRes2::isTutorial);
  k.Run(3);
  ASSERT_EQ(k.cards().Customers.size(), 1u);
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_0"));
  EXPECT_TRUE(k.Tap("Canvas/Kitchen/StorageBox_Naan"));
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_1"));
  k.Run(0.1f);
  EXPECT_TRUE(k.Tap("Canvas/Kitchen/Tandoor_1"));
  EXPECT_EQ(k.Comp<r2::Plate>("Canvas/Kitchen/Plate_1").CurrentlyHeldRecipe, "Naan");
  EXPECT_TRUE(k.Tap("Canvas/Kitchen/Plate_1"));
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_3"));
  k.Run(1.2f);
  EXPECT_EQ(k.gm().CustomerServedInThisLevel, 1);
  EXPECT_EQ(k.gm().CoinsInThisLevel, 10);
}

}  // namespace
