#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "commit_log.h"
#include "core/GamePlayValues.h"
#include "frontend/menu/TabSystem.h"
#include "frontend/menu/UIMainMenu.h"
#include "frontend/panels/ModeSelectionTweening.h"
#include "frontend/panels/SettingsTweening.h"
#include "frontend/sound/sound_controller.h"
#include "frontend/sound/sound_settings.h"
#include "menu_fixture.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/daily_rewards.h"
#include "platform/time.h"

namespace {

using menutest::kFrame;
using menutest::MenuFixture;

bool HasEvent(const std::string& needle) {
  for (const auto& e : eng::Analytics::Recent())
    if (e.dump().find(needle) != std::string::npos) return true;
  return false;
}

fe::UIMainMenu& Menu() { return *fe::UIMainMenu::Instance; }

TEST_F(MenuFixture, FirstArrivalOnAnEmptyStore) {
  Launch();
  // First-run defaults of the launch scene, then the menu's marks.
  EXPECT_EQ(Pref("unlockedLevels"), 1);
  EXPECT_EQ(Pref("totalGems"), 0);
  // Nothing was accepted on the way: only the terms mark is written.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("userConsent"));
  EXPECT_EQ(Pref("TermsShown"), 2);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("PlayerTotalCash"));
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "0");
  EXPECT_EQ(TextOf("Canvas/MainMenu/GemsBar/GemsText"), "0");
  EXPECT_EQ(TextOf("Canvas/ModeSelectionPanel/RestaurantOneCard/Progress"), "0 / 15");
  EXPECT_EQ(TextOf("Canvas/ModeSelectionPanel/RestaurantTwoCard/Progress"), "0 / 15");
  // The tab panel opens on the daily rewards at every arrival.
  EXPECT_TRUE(Active("Canvas/TabPanel"));
  EXPECT_TRUE(Active("Canvas/TabPanel/RewardPanel"));
  EXPECT_FALSE(Active("Canvas/TabPanel/CartPanel"));
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_TRUE(HasEvent("UI_Navigation:Main_Menu_Screen_Opened"));
  EXPECT_TRUE(HasEvent("Main_Menu_Screen"));
}

TEST_F(MenuFixture, ArrivalWithAPlayedStore) {
  eng::PlayerPrefs::SetInt("userConsent", 1);
  eng::PlayerPrefs::SetInt("TermsShown", 1);
  eng::PlayerPrefs::SetInt("PlayerTotalCash", 250);
  eng::PlayerPrefs::SetInt("totalGems", 3);
  eng::PlayerPrefs::SetInt("unlockedLevels", 16);
  eng::PlayerPrefs::SetInt("unlockRes2Level", 5);
  fe::UIMainMenu::IsNextClick = true;
  Launch();
  EXPECT_EQ(Pref("userConsent"), 2);
  EXPECT_EQ(Pref("TermsShown"), 2);
  EXPECT_EQ(Pref("totalGems"), 3);  // present: not reset by the first-run defaults
  EXPECT_FALSE(fe::UIMainMenu::IsNextClick);
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "250");
  EXPECT_EQ(TextOf("Canvas/MainMenu/GemsBar/GemsText"), "3");
  EXPECT_EQ(TextOf("Canvas/ModeSelectionPanel/RestaurantOneCard/Progress"), "15 / 15");
  EXPECT_EQ(TextOf("Canvas/ModeSelectionPanel/RestaurantTwoCard/Progress"), "4 / 15");
}

TEST(ModeSelectionTweening, ProgressTextIsLevelsDoneClampedTo15) {
  const struct {
    int stored;
    const char* text;
  } cases[] = {{INT_MIN, "0 / 15"}, {-3, "0 / 15"},  {0, "0 / 15"},   {1, "0 / 15"},
               {7, "6 / 15"},       {16, "15 / 15"}, {17, "15 / 15"}, {INT_MAX, "15 / 15"}};
  for (const auto& c : cases)
    EXPECT_EQ(fe::ModeSelectionTweening::ProgressText(c.stored), c.text) << c.stored;
}

TEST_F(MenuFixture, GrantsReadTheStoreAndShowTheStoredBalance) {
  Launch();
  Menu().AddCoins(40);
  Menu().AddGems(2);
  EXPECT_EQ(Pref("PlayerTotalCash"), 40);
  EXPECT_EQ(Pref("totalGems"), 2);
  // Another screen changed the balance meanwhile: the next grant adds to it.
  eng::PlayerPrefs::SetInt("PlayerTotalCash", 500);
  Menu().AddCoins(10);
  EXPECT_EQ(Pref("PlayerTotalCash"), 510);
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "510");
  // The wallet saturates instead of wrapping round.
  eng::PlayerPrefs::SetInt("PlayerTotalCash", INT_MAX - 5);
  Menu().AddCoins(60);
  EXPECT_EQ(Pref("PlayerTotalCash"), INT_MAX);
}

// The daily panel opens at arrival: its first frame shows no piece of the board (claim
// button, video cards) before the board of days itself; once open, every piece is whole.
TEST_F(MenuFixture, TheDailyPanelNeverShowsItsPiecesOnAnEmptyBoard) {
  Launch();
  const char* pieces[] = {"Canvas/TabPanel/RewardPanel/ClaimButton",
                          "Canvas/TabPanel/RewardPanel/WatchCoinCard",
                          "Canvas/TabPanel/RewardPanel/WatchGemCard"};
  const char* board = "Canvas/TabPanel/RewardPanel/DailyRewardPanel";
  ASSERT_EQ(ScaleOf(board), 0.f);
  for (const char* p : pieces) EXPECT_EQ(ScaleOf(p), ScaleOf(board)) << p;
  engine.Advance(0.15f);
  for (const char* p : pieces) EXPECT_NEAR(ScaleOf(p), ScaleOf(board), 1e-4f) << p;
  engine.Advance(1.2f);
  EXPECT_EQ(ScaleOf(board), 1.f);
  for (const char* p : pieces) EXPECT_EQ(ScaleOf(p), 1.f) << p;
  EXPECT_EQ(ScaleOf("Canvas/TabPanel/RewardPanel/DailyRewardPanel/Day7"), 1.f);
  EXPECT_EQ(ScaleOf("Canvas/TabPanel/Header"), 1.f);
  EXPECT_EQ(ScaleOf("Canvas/TabPanel/HeaderTimer"), 1.f);
}

TEST_F(MenuFixture, ClaimingTheDailyRewardAddsItAndClosesThePanelThreeSecondsLater) {
  eng::PlayerPrefs::SetInt("PlayerTotalCash", 250);
  Launch();
  engine.Advance(1.2f);  // the board has popped in
  Tap("Canvas/TabPanel/RewardPanel/ClaimButton");
  EXPECT_EQ(Pref("PlayerTotalCash"), 350);  // day 1: 100 coins
  EXPECT_EQ(Pref("MY_REWARD_KEY"), 100);
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "250") << "the coins are on their way";
  EXPECT_TRUE(Active("Canvas/TabPanel/PanelReward"));
  EXPECT_EQ(TextOf("Canvas/TabPanel/PanelReward/Text"), "You got +100 coins");
  EXPECT_EQ(TextOf("Canvas/TabPanel/HeaderTimer"), "Next reward in 14:00:00");  // claimed at 10:00
  // The claim is spent for today: the button no longer takes taps.
  EXPECT_FALSE(
      Obj("Canvas/TabPanel/RewardPanel/ClaimButton").GetComponent<eng::Button>()->interactable);
  engine.Advance(2.9f);
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "350") << "and have landed";
  EXPECT_TRUE(Active("Canvas/TabPanel"));
  engine.Advance(0.15f);
  EXPECT_FALSE(Active("Canvas/TabPanel"));
  EXPECT_FALSE(Active("Canvas/TabPanel/PanelReward"));
}

TEST_F(MenuFixture, AGemDayGrantsGems) {
  Launch();
  auto* daily = Obj("Managers").GetComponent<eng::DailyRewards>();
  ASSERT_NE(daily, nullptr);
  auto commits = testutil::WatchCommits();
  for (int d = 0; d < 3; ++d) {
    now = menutest::Local(2026, 5, 4 + d, 10);
    ASSERT_TRUE(daily->Claim());
    // The claim is marked in the same commit that grants it.
    EXPECT_TRUE(commits->Last().count(d == 2 ? "totalGems" : "PlayerTotalCash")) << d;
    EXPECT_TRUE(commits->Last().count("DailyRewards_LastDate")) << d;
    EXPECT_TRUE(commits->Last().count("MY_REWARD_KEY")) << d;
  }
  EXPECT_EQ(Pref("PlayerTotalCash"), 250);  // days 1 and 2: 100 + 150
  EXPECT_EQ(Pref("totalGems"), 1);          // day 3: one gem
  EXPECT_EQ(TextOf("Canvas/MainMenu/GemsBar/GemsText"), "1");
  EXPECT_EQ(Pref("MY_REWARD_KEY"), 251);
}

TEST_F(MenuFixture, CurrencyVideosGrantOnlyWhenWatched) {
  Launch();
  ads_test::StartAds(engine);
  using Op = void (fe::UIMainMenu::*)();
  const struct {
    Op op;
    bool watched;
    int coins, gems;
  } cases[] = {
      {&fe::UIMainMenu::FreeCoinVideo, true, 50, 0},
      {&fe::UIMainMenu::FreeCoinVideo, false, 0, 0},
      {&fe::UIMainMenu::FreeGemVideo, true, 0, 1},
      {&fe::UIMainMenu::FreeGemVideo, false, 0, 0},
      {&fe::UIMainMenu::RewardWatchCoin, true, 50, 0},
      {&fe::UIMainMenu::RewardWatchCoin, false, 0, 0},
      {&fe::UIMainMenu::RewardWatchGem, true, 0, 1},
      {&fe::UIMainMenu::RewardWatchGem, false, 0, 0},
  };
  for (const auto& c : cases) {
    const int coins = Pref("PlayerTotalCash") == -999 ? 0 : Pref("PlayerTotalCash");
    const int gems = Pref("totalGems");
    ads_test::ReadyRewarded(engine);
    ads_test::NextOutcome(c.watched ? eng::AdSim::Outcome::Watched : eng::AdSim::Outcome::Skipped);
    (Menu().*c.op)();
    EXPECT_TRUE(eng::AdSim::Current().active) << "the video plays before anything is paid";
    EXPECT_EQ(Pref("totalGems"), gems);
    ads_test::FinishAd(engine);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTotalCash", 0) - coins, c.coins);
    EXPECT_EQ(Pref("totalGems") - gems, c.gems);
  }
  // No video ready: nothing is granted, and the player is told.
  ASSERT_TRUE(ads_test::Until(engine, 3, [] {
    return ads::AdsPlugin::Instance().IsRewardedVideoAdAvailable(
        ads::MediationSettings::rewardedVideoId);
  }));
  eng::AdSim::SetFill(ads::MediationSettings::rewardedVideoId, false);
  ads_test::FinishAd(engine);
  Menu().FreeCoinVideo();  // uses the ready one
  ads_test::FinishAd(engine);
  const int coins = eng::PlayerPrefs::GetInt("PlayerTotalCash", 0);
  Menu().FreeCoinVideo();
  EXPECT_FALSE(eng::AdSim::Current().active);
  EXPECT_TRUE(Active("AdsPlugin/NoVideoMessage"));
  ads_test::FinishAd(engine);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTotalCash", 0), coins);
  engine.Advance(3.f);  // the read-out counts up to the wallet
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), std::to_string(coins));
}

TEST_F(MenuFixture, SpecialOfferWatchedGrants60AndDeclinedLeadsToTheExitDialog) {
  eng::PlayerPrefs::SetInt("openDailyReward", 1);  // keep the tab panel closed
  Launch();
  ads_test::StartAds(engine);
  EXPECT_FALSE(Active("Canvas/TabPanel"));
  Tap("Canvas/MainMenu/ExitButton");
  ASSERT_TRUE(Active("Canvas/SpecialOfferPanel"));

  // Closed before its end: nothing.
  ads_test::ReadyRewarded(engine);
  ads_test::NextOutcome(eng::AdSim::Outcome::Skipped);
  Tap("Canvas/SpecialOfferPanel/WatchButton");
  ads_test::FinishAd(engine);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTotalCash", 0), 0);
  EXPECT_FALSE(Active("Canvas/CongratulationPanel"));

  ads_test::ReadyRewarded(engine);
  ads_test::NextOutcome(eng::AdSim::Outcome::Watched);
  Tap("Canvas/SpecialOfferPanel/WatchButton");
  // Played to its end: closed by the player.
  ASSERT_TRUE(ads_test::Until(engine, 2, [] { return eng::AdSim::Current().earned; }));
  Tap("AdsPlugin/TestAd/CloseButton");
  ads_test::FinishAd(engine);
  EXPECT_EQ(Pref("PlayerTotalCash"), 60);
  EXPECT_EQ(TextOf("Canvas/MainMenu/CoinsBar/CoinsText"), "60");
  EXPECT_TRUE(Active("Canvas/CongratulationPanel"));
  EXPECT_FALSE(Active("Canvas/SpecialOfferPanel"));
  engine.Advance(2.4f);
  EXPECT_TRUE(Active("Canvas/CongratulationPanel"));
  engine.Advance(0.15f);
  EXPECT_FALSE(Active("Canvas/CongratulationPanel"));

  // Declining opens the exit dialog; No brings the menu back.
  Tap("Canvas/MainMenu/ExitButton");
  Tap("Canvas/SpecialOfferPanel/NoButton");
  EXPECT_FALSE(Active("Canvas/SpecialOfferPanel"));
  EXPECT_TRUE(Active("Canvas/ExitPanel"));
  EXPECT_TRUE(HasEvent("UI_Navigation:Exit_Screen:Screen_Open"));
  engine.Advance(1.8f);  // every part of the dialog has popped in
  Tap("Canvas/ExitPanel/Panel/NoButton");
  EXPECT_FALSE(Active("Canvas/ExitPanel"));
  EXPECT_TRUE(Active("Canvas/MainMenu"));
  EXPECT_TRUE(HasEvent("UI_Navigation:Exit_Screen:ExitNo_BtnClick"));
  EXPECT_EQ(Pref("PlayerTotalCash"), 60);
}

TEST_F(MenuFixture, SwitchingTabsShowsExactlyOneContentPanel) {
  Launch();
  engine.Advance(1.5f);
  const auto& tabSystem = *Obj("Canvas/TabPanel").GetComponent<fe::TabSystem>();
  const char* tabs[] = {"DailyTab", "ShopTab", "CoinsTab", "GemsTab"};
  const char* panels[] = {"RewardPanel", "CartPanel", "CoinPanel", "GemPanel"};
  for (int chosen : {3, 1, 2, 0}) {
    Tap(std::string("Canvas/TabPanel/Tabs/") + tabs[chosen]);
    engine.Advance(1.f);  // the tab row pops in again
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Active(std::string("Canvas/TabPanel/") + panels[i]), i == chosen) << chosen << i;
      EXPECT_EQ(
          Obj(std::string("Canvas/TabPanel/Tabs/") + tabs[i]).GetComponent<eng::Image>()->sprite,
          i == chosen ? tabSystem.activeSprite : tabSystem.deActiveSprite);
    }
    // The countdown to the next reward belongs to the daily tab.
    EXPECT_EQ(Active("Canvas/TabPanel/HeaderTimer"), chosen == 0) << chosen;
  }
  Tap("Canvas/TabPanel/BackButton");
  EXPECT_FALSE(Active("Canvas/TabPanel"));
}

// The wallet stays in sight above the open board on every tab, so granted coins land on
// a read-out the player sees; its "+" buttons then lead to the store tabs.
TEST_F(MenuFixture, TheBoardLeavesTheWalletInSightOnEveryTab) {
  Launch();
  engine.Advance(1.5f);
  auto overlaps = [](const eng::Rect& a, const eng::Rect& b) {
    return std::fabs(a.center.x - b.center.x) * 2 < std::fabs(a.size.x) + std::fabs(b.size.x) &&
           std::fabs(a.center.y - b.center.y) * 2 < std::fabs(a.size.y) + std::fabs(b.size.y);
  };
  const eng::Rect bars[] = {Obj("Canvas/MainMenu/CoinsBar").worldRect(),
                            Obj("Canvas/MainMenu/GemsBar").worldRect()};
  for (const char* tab : {"DailyTab", "ShopTab", "CoinsTab", "GemsTab"}) {
    Tap(std::string("Canvas/TabPanel/Tabs/") + tab);
    engine.Advance(1.f);
    for (const eng::DrawItem& d : engine.drawList()) {
      const std::string path = d.object->path();
      if (path.rfind("Canvas/TabPanel/", 0) != 0) continue;
      for (const eng::Rect& bar : bars) EXPECT_FALSE(overlaps(d.rect, bar)) << tab << ": " << path;
    }
  }
  Tap("Canvas/MainMenu/CoinsBar/AddCoinsButton");
  EXPECT_TRUE(Active("Canvas/TabPanel/CoinPanel"));
  Tap("Canvas/MainMenu/GemsBar/AddGemsButton");
  EXPECT_TRUE(Active("Canvas/TabPanel/GemPanel"));
}

TEST_F(MenuFixture, LockNoticeOpensAtFullSizeEveryTime) {
  Launch();
  engine.Advance(1.5f);
  Tap("Canvas/TabPanel/BackButton");
  // Only the launch scenes exist here, so both restaurant cards carry their lock.
  Tap("Canvas/MainMenu/PlayButton");
  engine.Advance(1.5f);
  for (int round = 0; round < 2; ++round) {
    Tap("Canvas/ModeSelectionPanel/RestaurantTwoCard/LockPanel");
    engine.Advance(1.f);
    EXPECT_TRUE(Active("Canvas/ModeSelectionPanel/LockNotice")) << round;
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/ModeSelectionPanel/LockNotice"), 1.f) << round;
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/ModeSelectionPanel/LockNotice/CloseButton"), 1.f) << round;
    Tap("Canvas/ModeSelectionPanel/LockNotice/CloseButton");
    engine.Advance(0.3f);
    EXPECT_FLOAT_EQ(ScaleOf("Canvas/ModeSelectionPanel/LockNotice"), 0.f);
    EXPECT_FALSE(Active("Canvas/ModeSelectionPanel/LockNotice"));
  }
}

TEST_F(MenuFixture, RestaurantChoiceOpensAndCloses) {
  eng::PlayerPrefs::SetInt("openDailyReward", 1);
  Launch();
  Tap("Canvas/MainMenu/PlayButton");
  EXPECT_TRUE(Active("Canvas/ModeSelectionPanel"));
  EXPECT_EQ(Obj("Canvas/MainMenu/PlayButton").GetComponent<eng::Animator>()->state(),
            "Play Button");
  EXPECT_TRUE(HasEvent("UI_Navigation:Main_Menu_Screen: Play_BtnClick"));
  engine.Advance(1.f);
  Tap("Canvas/ModeSelectionPanel/CloseButton");
  EXPECT_FALSE(Active("Canvas/ModeSelectionPanel"));
}

}  // namespace

namespace {

// Escape is the phone's back button: it closes the topmost panel, and on the bare
// menu it offers the special offer on the way out.
TEST_F(MenuFixture, EscapeClosesTheTopPanelThenOffersTheWayOut) {
  Launch();
  engine.Advance(1.5f);
  auto press = [this] {
    engine.KeyDown(eng::Key::Escape);
    engine.Frame(kFrame);
    engine.KeyUp(eng::Key::Escape);
    engine.Frame(kFrame);
  };
  press();
  EXPECT_FALSE(Active("Canvas/TabPanel"));
  press();
  EXPECT_TRUE(Active("Canvas/SpecialOfferPanel"));
  press();  // declining leads into the exit dialog
  EXPECT_FALSE(Active("Canvas/SpecialOfferPanel"));
  EXPECT_TRUE(Active("Canvas/ExitPanel"));
  press();
  EXPECT_FALSE(Active("Canvas/ExitPanel"));
  EXPECT_FALSE(eng::Application::quitRequested());
}

}  // namespace

namespace {

// Every link of the menu opens its configured address, the delayed ones 0.2 s later.
// A switch shows where it stands when the panel opens: an "on" switch has its handle to the
// right and its track in the on colour, an "off" one stays as drawn; a tap changes both.
TEST_F(MenuFixture, SettingsSwitchesShowTheirStoredStateWhenThePanelOpens) {
  eng::PlayerPrefs::SetInt("openDailyReward", 1);
  eng::PlayerPrefs::SetInt(fe::SoundSettings::kSoundKey, 1);
  eng::PlayerPrefs::SetInt(fe::SoundSettings::kMusicKey, 0);
  Launch();
  Tap("Canvas/MainMenu/SettingsButton");
  engine.Advance(1.f);
  const std::string sp = "Canvas/SettingsPanel/Panel/";
  const auto& sound = *Obj(sp + "SoundToggle").GetComponent<fe::SettingsToggle>();
  auto track = [&](const std::string& name) {
    return Obj(sp + name).GetComponent<eng::Image>()->color;
  };
  auto knobX = [&](const std::string& name) {
    return Obj(sp + name + "/Handle").transform.localPosition.x;
  };
  EXPECT_EQ(track("SoundToggle"), sound.backgroundActiveColor);
  EXPECT_GT(knobX("SoundToggle"), 0.f);
  EXPECT_EQ(track("MusicToggle"), sound.backgroundDefaultColor);
  EXPECT_LT(knobX("MusicToggle"), 0.f);
  Tap(sp + "MusicToggle");
  engine.Advance(1.f);
  EXPECT_EQ(track("MusicToggle"), sound.backgroundActiveColor);
  EXPECT_GT(knobX("MusicToggle"), 0.f);
}

TEST_F(MenuFixture, LinksOpenTheirConfiguredAddresses) {
  std::vector<std::string> opened;
  eng::PlatformHooks hooks;
  hooks.openUrl = [&](const std::string& u) { opened.push_back(u); };
  engine.SetHooks(hooks);
  eng::PlayerPrefs::SetInt("openDailyReward", 1);
  Launch();
  const auto& settings = *Obj("Canvas/SettingsPanel").GetComponent<fe::SettingsTweening>();
  const struct {
    std::vector<std::string> taps;
    std::string url;
    bool delayed;
  } cases[] = {
      {{"Canvas/MainMenu/PrivacyButton", "Canvas/PrivacyPanel/OpenPolicyButton"},
       Menu().policyLink,
       true},
      {{"Canvas/MainMenu/MoreGamesButton"}, core::GamePlayValues::MORE_APPS_URL(), true},
      {{"Canvas/MainMenu/SettingsButton", "Canvas/SettingsPanel/Panel/ConnectButton"},
       settings.connectUrl,
       false},
      {{"Canvas/MainMenu/SettingsButton", "Canvas/SettingsPanel/Panel/RateUsButton"},
       core::GamePlayValues::RATE_US_LINK(),
       false},
      {{"Canvas/MainMenu/SettingsButton", "Canvas/SettingsPanel/Panel/PrivacyButton"},
       settings.PrivacyUrl,
       false},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.url.empty());
    opened.clear();
    for (const auto& path : c.taps) {
      Tap(path);
      engine.Advance(1.f);  // the panel pops in before its buttons are tapped
    }
    EXPECT_EQ(opened, std::vector<std::string>{c.url}) << c.taps.back();
    // Close what the case opened.
    if (Active("Canvas/PrivacyPanel")) Tap("Canvas/PrivacyPanel/CloseButton");
    if (Active("Canvas/SettingsPanel/Panel")) {
      Tap("Canvas/SettingsPanel/Panel/Header/CloseButton");
      engine.Advance(0.3f);
    }
  }
  // The delayed links wait 0.2 s.
  opened.clear();
  Tap("Canvas/MainMenu/MoreGamesButton");
  engine.Advance(0.15f);
  EXPECT_TRUE(opened.empty());
  engine.Advance(0.1f);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace

namespace {

TEST_F(MenuFixture, ANoticeShowsWhileProgressCannotBeSavedAndAcrossScenes) {
  Launch();
  auto store = testutil::WatchCommits();
  engine.Frame(kFrame);
  EXPECT_FALSE(Active("SaveNotice/Line"));
  store->disk = false;  // the disk fills up
  eng::PlayerPrefs::SetInt("PlayerTotalCash", 60);
  engine.Frame(kFrame);
  EXPECT_TRUE(Active("SaveNotice/Line"));
  EXPECT_EQ(TextOf("SaveNotice/Line/Text"), "Progress can't be saved right now");
  eng::SceneManager::LoadScene("UIMainMenu");
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_TRUE(Active("SaveNotice/Line"));  // one notice, kept across the load
  store->disk = true;
  engine.Frame(kFrame);
  EXPECT_FALSE(Active("SaveNotice/Line"));
}

}  // namespace
