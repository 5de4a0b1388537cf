// Rewarded videos of the level scene: the asking button's name picks the reward, a
// reward comes once and only for a video watched to its end.
#include <gtest/gtest.h>

#include "ads/AdsPlugin.h"
#include "ads_test_support.h"
#include "frontend/menu/UIMainMenu.h"
#include "kitchen_fixture.h"
#include "platform/ads_sdk.h"
#include "platform/application.h"
#include "restaurant1/RewardedVideoManager.h"

namespace {

class Rewarded : public r1test::Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    ads_test::StartAds(engine);  // the facade of the launch, as the game has it
  }
  // The next video the player is shown, and how the player leaves it.
  void ReadyVideo(bool watched) {
    ads_test::VideosAgain(engine);
    ads_test::NextOutcome(watched ? eng::AdSim::Outcome::Watched : eng::AdSim::Outcome::Skipped);
  }
  void Finish() { ads_test::FinishAd(engine); }
  r1::RewardedVideoManager& Manager() { return *r1::RewardedVideoManager::instance; }
  std::string TextAt(const std::string& path) { return At(path).GetComponent<eng::Text>()->text; }
  void Fail() {
    core::GamePlayValues::isLevelFailed = true;
    engine.Frame(1.f / 60);
    engine.Advance(0.5f);  // the level end's interstitial, if one is ready, plays out
    ads_test::Until(engine, 5, [] { return !eng::AdSim::Current().active; });
  }
};

TEST_F(Rewarded, FreeCoinsFromTheShopAddFiftyOnceAndSayWhat) {
  Pref("PlayerTotalCash", 120);
  Load(3);
  Tap("HUD/Play/Shop");
  ASSERT_TRUE(Shown("HUD/Store"));
  EXPECT_EQ(TextAt("HUD/Store/Box/Text"), "Watch a short video and get 50 coins for free!");
  ReadyVideo(true);
  Tap("HUD/Store/Box/FreeCoins");
  Finish();
  EXPECT_EQ(Pref("PlayerTotalCash"), 170);
  EXPECT_TRUE(Shown("HUD/Congratulations"));
  EXPECT_EQ(TextAt("HUD/Congratulations/Box/Text"), "Congratulations you have got +50 Free Coins");
  EXPECT_FALSE(Shown("HUD/Store"));
  EXPECT_EQ(TextAt("HUD/Play/Coins/Amount"), "170");
}

TEST_F(Rewarded, NoVideoSaysSorryAndAVideoClosedEarlyGrantsNothing) {
  Pref("PlayerTotalCash", 120);
  Load(3);
  Tap("HUD/Play/Shop");
  ads_test::NoVideo();
  Tap("HUD/Store/Box/FreeCoins");  // nothing ready
  EXPECT_TRUE(Shown("HUD/Sorry"));
  Tap("HUD/Sorry/Box/Ok");
  ReadyVideo(false);
  Tap("HUD/Store/Box/FreeCoins");
  Finish();
  EXPECT_EQ(Pref("PlayerTotalCash"), 120);
  EXPECT_FALSE(Shown("HUD/Congratulations"));
}

TEST_F(Rewarded, OnlyTheExactNamesGrant) {
  Pref("PlayerTotalCash", 0);
  Load(3);
  const struct {
    const char* name;
    int coins;
  } cases[] = {{"FreeCoins", 50}, {"freecoins", 0}, {"FREECOINS", 0}, {"Coins", 0}, {"", 0}};
  for (const auto& c : cases) {
    Pref("PlayerTotalCash", 0);
    Manager().CompleteReward(c.name);
    EXPECT_EQ(Pref("PlayerTotalCash"), c.coins) << c.name;
  }
  eng::GameObject& lower = eng::CreateObject("freecoins");
  ReadyVideo(true);
  Manager().ShowVideo(lower);
  Finish();
  EXPECT_EQ(Pref("PlayerTotalCash"), 0);
}

// The reward is the one of the button that asked for the video, even when another
// button becomes the last asker before the video closes.
TEST_F(Rewarded, TheAskingButtonDecidesAndACloseGrantsOnce) {
  Pref("PlayerTotalCash", 0);
  Load(3);
  r1::RewardedVideoManager& m = Manager();
  m.RewardedBtn = At("HUD/Failed/Box/SkipLevel").handle();
  m.onRewardedAdCloseAction("FreeCoins", "", true);
  EXPECT_EQ(Pref("PlayerTotalCash"), 50);
  EXPECT_EQ(Pref("unlockedLevels"), 1);
}

TEST_F(Rewarded, SkipOnLevelFourOpensLevelFiveOnceAndLeavesForTheMap) {
  Pref("unlockedLevels", 4);
  Load(4);
  Fail();
  ASSERT_TRUE(Shown("HUD/Failed/Box/SkipLevel"));
  ReadyVideo(true);
  Tap("HUD/Failed/Box/SkipLevel");
  Finish();
  EXPECT_EQ(Pref("unlockedLevels"), 5);
  EXPECT_EQ(Pref("levelNumber"), 5);  // the map selects it
  EXPECT_TRUE(fe::UIMainMenu::IsNextClick);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UILevelSelection");
}

TEST_F(Rewarded, ARepeatedSkipCannotOpenTwoLevels) {
  Pref("unlockedLevels", 4);
  Load(4);
  Fail();
  r1::RewardedVideoManager& m = Manager();
  m.onRewardedAdCloseAction("SkipLevel", "", true);
  m.onRewardedAdCloseAction("SkipLevel", "", true);
  EXPECT_EQ(Pref("unlockedLevels"), 5);
}

TEST_F(Rewarded, DoubleRewardOnlyOncePerLevelByButtonOrCountdown) {
  Pref("PlayerTotalCash", 0);
  Pref("unlockedLevels", 5);
  Load(3);  // below level 4: no rate prompt first
  r1::GameManager& gm = Session();
  gm.CoinsInThisLevel = 40;
  gm.TipCal = 10;
  r1::UINController::TotalStars = 3;
  core::GamePlayValues::islevelCompleted = true;
  engine.Frame(1.f / 60);
  engine.Advance(9.f);  // the stars, then the double-reward offer
  ASSERT_TRUE(Shown("HUD/DoubleReward"));
  const int before = Pref("PlayerTotalCash");
  ReadyVideo(true);
  Tap("HUD/DoubleReward/Box/DoubleCoins");
  Finish();
  EXPECT_EQ(Pref("PlayerTotalCash"), before + 50);
  EXPECT_FALSE(Shown("HUD/DoubleReward"));
  ReadyVideo(true);  // the countdown no longer runs, and a second grant does nothing
  engine.Advance(11.f);
  Manager().CompleteReward("DoubleCoins");
  EXPECT_EQ(Pref("PlayerTotalCash"), before + 50);
}

}  // namespace
