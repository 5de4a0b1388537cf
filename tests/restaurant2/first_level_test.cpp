// From an empty store: the map, level 1 with its tutorial played only by taps, and the
// map again with level 2 open.
#include "res2_fixture.h"

namespace {

using r2test::Res2;

TEST(Res2FirstLevel, TutorialLevelPlayedByTapsUnlocksLevelTwo) {
  Res2 k;
  k.Map();
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 1 - 1");
  EXPECT_FALSE(k.At("Canvas/Levels/Level_2").GetComponent<eng::Button>()->interactable);
  ASSERT_TRUE(k.Tap("Canvas/LevelDetails/PlayButton"));
  k.engine.Frame(r2test::kFrame);
  ASSERT_EQ(eng::SceneManager::activeScene().name, "GamePlay_Res2");

  // First customer: naan, guided step by step.
  k.Run(2.5f);
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_0"));
  k.Tap("Canvas/Kitchen/StorageBox_Naan");
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_1"));
  k.Run(0.2f);
  k.Tap("Canvas/Kitchen/Tandoor_1");
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_2"));
  k.Tap("Canvas/Kitchen/Plate_1");
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_3"));
  k.Tap("Canvas/Tutorial/Panel_3/OkButton");
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_4"));
  k.Tap("Canvas/Tutorial/Panel_4/OkButton");
  EXPECT_FALSE(k.Shown("Canvas/Tutorial/Panel_4"));

  // Second customer: lassi from the pot; serving it completes the tutorial.
  k.Run(6.f);
  EXPECT_TRUE(k.Shown("Canvas/Tutorial/Panel_5"));
  ASSERT_TRUE(k.Tap("Canvas/Kitchen/Glass_1"));
  EXPECT_FALSE(k.Shown("Canvas/Tutorial"));
  EXPECT_EQ(core::Keys::tutorial1.Get(), 1);
  EXPECT_FALSE(k.Shown("Canvas/Kitchen/Glass_1"));

  // Third customer: naan again, now with the patience running and real cooking time.
  k.Run(2.7f);
  k.Tap("Canvas/Kitchen/StorageBox_Naan");
  k.Run(5.2f);
  k.Tap("Canvas/Kitchen/Tandoor_1");
  k.Tap("Canvas/Kitchen/Plate_1");
  // Fourth: lassi; the pot has refilled.
  k.Run(2.8f);
  ASSERT_TRUE(k.Tap("Canvas/Kitchen/Glass_1"));
  k.Run(1.5f);

  EXPECT_TRUE(k.Shown("Canvas/CompletePanel"));
  EXPECT_EQ(k.gm().CustomerServedInThisLevel, 4);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Res_2_star_1"), 1);
  EXPECT_EQ(core::Keys::unlockRes2Level.Get(), 2);
  int paid = k.gm().CoinsInThisLevel + k.gm().TipCollected;
  EXPECT_EQ(k.gm().CoinsInThisLevel, 36);
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), paid);

  k.Tap("Canvas/CompletePanel/Dialog/ContinueButton");
  k.Run(1.2f);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "LevelSectionRes2");
  EXPECT_TRUE(k.At("Canvas/Levels/Level_2").GetComponent<eng::Button>()->interactable);
  EXPECT_EQ(k.TextAt("Canvas/LevelDetails/Heading"), "Level 2 - 1");
  EXPECT_TRUE(k.Shown("Canvas/Levels/Level_1/Stars/Star_1/On"));
  EXPECT_FALSE(k.Shown("Canvas/Levels/Level_1/Stars/Star_2/On"));
}

}  // namespace
