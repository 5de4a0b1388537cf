/*
 * Drives the main menu: Escape handling, the exit and special-offer flow, coin and gem grants,
 * rewarded videos and the coin store panel. Balances live in the stored preferences; a grant
 * writes there first and RefreshBalances then copies the values to the labels. Ad callbacks hold a
 * handle to the menu instead of a bare pointer, so a reward is still stored when the menu has been
 * destroyed meanwhile. The delayed closes of the tab panel and the coin store compare a counter
 * when their timer fires, which stops an old timer from hiding a panel the player is using again.
 */
#include "frontend/menu/UIMainMenu.h"

#include <climits>

#include "ads/AdsPlugin.h"
#include "ads/MediationSettings.h"
#include "core/GamePlayValues.h"
#include "core/Keys.h"
#include "core/Readout.h"
#include "frontend/menu/TabSystem.h"
#include "frontend/panels/ModeSelectionTweening.h"
#include "frontend/panels/SettingsTweening.h"
#include "frontend/sound/sound_controller.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/RemoteValues.h"

namespace fe {
namespace {

void Click() { ButtonScript::ClickCurrent(); }
ads::AdsPlugin& Ads() { return ads::AdsPlugin::Instance(); }
void InterstitialRequest() {
  Ads().showInterstitialAd(ads::MediationSettings::interstitialId_VideoInterId, false);
}
bool Shown(const Part& p) { return p && p->activeSelf(); }

// A scene absent from the build leaves the player on the menu, with a warning in the log.
void LoadIfPresent(const std::string& scene) {
  if (eng::SceneManager::Exists(scene))
    eng::SceneManager::LoadScene(scene);
  else
    eng::Log::Warning("UIMainMenu: scene \"" + scene + "\" is not in this build");
}

// A close callback that runs at most once, whatever the ad layer does.
template <class F>
ads::RewardedCloseAction Once(F f) {
  // The flag sits behind a shared pointer, so copies of the callable still count as one; a plain
  // captured bool would give each copy its own run.
  auto done = std::make_shared<bool>(false);
  return [done, f = std::move(f)](const std::string& id, bool watched) {
    if (*done) return;
    *done = true;
    // Runs after the flag is set, so a second call arriving from inside f is ignored as well.
    f(id, watched);
  };
}

// The unit to request next: the one the callback named, or ours when it names none.
std::string NextUnit(const std::string& id) {
  return id.empty() ? ads::MediationSettings::rewardedVideoId : id;
}

}  // namespace

// Adds in 64 bits and clamps, because an int sum could overflow: 2147483600 + 100 gives
// 2147483700, which is stored as 2147483647. A missing key counts as 0, and a negative amount can
// take the value below zero. Returns what was stored, not the raw sum.
int AddToStoredInt(const std::string& key, int amount) {
  const long long sum = static_cast<long long>(eng::PlayerPrefs::GetInt(key, 0)) + amount;
  const int stored = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  eng::PlayerPrefs::SetInt(key, stored);
  return stored;
}

void UIMainMenu::Awake() { Instance = handle<UIMainMenu>(); }

void UIMainMenu::OnDestroy() {
  // Clears the shared handle only while it still points here; a newer menu may have claimed it in
  // its own Awake, and that one must stay.
  if (Instance.get() == this) Instance.reset();
}

void UIMainMenu::Start() {
  if (core::Keys::openDailyReward.Get() == 0) {
    ShowPart(tabPanel);
    if (auto* tabs = tabSystem.get()) tabs->OpenOnArrival();
  }
  {
    // The menu has been reached: an acceptance is marked as seen; a refusal stays 0.
    eng::PrefTransaction seen;
    if (core::Keys::userConsent.Get() != 0) core::Keys::userConsent.Set(2);
    core::Keys::TermsShown.Set(2);
  }
  IsNextClick = false;
  // The time scale is global and outlives a scene change, so the menu sets normal speed itself
  // whatever the previous scene left.
  eng::Time::SetTimeScale(1.f);
  Instance = handle<UIMainMenu>();
  RefreshBalances();
  svc::RemoteValues::DesignEvent("UI_Navigation:Main_Menu_Screen_Opened");
  svc::RemoteValues::LogEvent("Main_Menu_Screen");
  Ads().LoadAdaptiveBannereAd();
  Ads().LoadInterstitialAd(ads::MediationSettings::interstitialId_VideoInterId);
}

// Each Escape press acts on one layer, the first open one in this order, so a panel drawn over
// another must be tested earlier. With nothing open, the first press shows the special offer, the
// second declines it and brings up the exit dialog, and the third answers No there.
void UIMainMenu::Update() {
  if (!eng::Input::GetKeyDown(eng::Key::Escape)) return;
  auto* choice = modeSelection.get();
  if (choice && Shown(choice->lockParentPopup)) {
    choice->OnClickClose();
  } else if (Shown(settingsPanel) && settings) {
    settings->close();
  } else if (Shown(ModeSelectionPanel)) {
    CrossMideSelection();
  } else if (Shown(tabPanel) && tabSystem) {
    tabSystem->Back();
  } else if (Shown(coinStorePanel)) {
    OnCloseCoinStore();
  } else if (Shown(privacyPanel)) {
    OnClickClosePrivacy();
    // OnClickClosePrivacy only plays the click, so the panel has to be hidden here.
    HidePart(privacyPanel);
  } else if (Shown(CongratulationPanel)) {
    OffCongratulation();
  } else if (Shown(exitPanel)) {
    OnNoClick();
  } else if (Shown(SpecialOfferPanel)) {
    OnSpecialOfferNo();
  } else {
    Click();
    ShowPart(SpecialOfferPanel);
  }
}

void UIMainMenu::RefreshBalances() {
  core::ShowNumber(AccountCoinsText.get(), core::Keys::PlayerTotalCash.Get());
  core::ShowNumber(AccountGemsText.get(), core::Keys::totalGems.Get());
}

// --- Restaurant choice

void UIMainMenu::OnPlayClick() {
  svc::RemoteValues::DesignEvent("UI_Navigation:Main_Menu_Screen: Play_BtnClick");
  Click();
  InterstitialRequest();
  ShowPart(ModeSelectionPanel);
  if (auto* a = playAnim.get()) a->Play("Play Button");
}

void UIMainMenu::OnClickResturantOne() {
  svc::RemoteValues::DesignEvent("UI_Navigation:RestaurantSelection:ResturantOne_Click");
  Click();
  InterstitialRequest();
  LoadIfPresent("UILevelSelection");
}

void UIMainMenu::OnClickResturantTwo() {
  svc::RemoteValues::DesignEvent("UI_Navigation:RestaurantSelection:ResturantTwo_Click");
  Click();
  InterstitialRequest();
  LoadIfPresent("LevelSectionRes2");
}

void UIMainMenu::CrossMideSelection() {
  svc::RemoteValues::LogEvent("UI_Navigation:Main_Menu_Screen:RestaurantSelection_Close");
  Click();
  HidePart(ModeSelectionPanel);
}

void UIMainMenu::OnModeSelectionBack() { InterstitialRequest(); }

// --- Exit dialog and special offer

void UIMainMenu::OnExitClick() {
  // One named event; it carries the design event of the same id.
  svc::RemoteValues::LogEvent("UI_Navigation:Exit_Screen:Screen_Open");
  Ads().HideBannerAd();
  Ads().LoadRectangleAd();
  InterstitialRequest();
  ShowPart(exitPanel);
}

// Undoes OnExitClick: the dialog gives way to gamePanel, the adaptive banner is requested again
// and a new interstitial is loaded for the next request.
void UIMainMenu::OnNoClick() {
  Click();
  HidePart(exitPanel);
  ShowPart(gamePanel);
  Ads().HideBannerAd();
  Ads().LoadAdaptiveBannereAd();
  Ads().LoadInterstitialAd(ads::MediationSettings::interstitialId_VideoInterId);
  svc::RemoteValues::DesignEvent("UI_Navigation:Exit_Screen:ExitNo_BtnClick");
}

void UIMainMenu::OnYesClick() {
  svc::RemoteValues::DesignEvent("UI_Navigation:Exit_Screen:ExitYes_BtnClick");
  Click();
  eng::Application::Quit();
}

void UIMainMenu::OnClickSpecialOffer() {
  Click();
  // The ad may end after this menu is destroyed. The handle then yields null, and the coins are
  // stored without the congratulation panel or a label refresh.
  auto self = handle<UIMainMenu>();
  Ads().ShowRewardedVideo(
      ads::MediationSettings::rewardedVideoId, Once([self](const std::string& id, bool watched) {
        if (auto* menu = self.get()) {
          menu->onRewardedAdCloseAction(id, watched);
        } else {
          if (watched) AddToStoredInt(core::Keys::PlayerTotalCash.str(), kSpecialOfferCoins);
          Ads().LoadRewardedVideoAd(NextUnit(id));
        }
      }));
}

void UIMainMenu::onRewardedAdCloseAction(const std::string& id, bool watched) {
  if (watched) CompleteReward();
  Ads().LoadRewardedVideoAd(NextUnit(id));
}

// Pays the coins before touching any panel. The congratulation hides itself after 2.5 s; if Escape
// closed it sooner, the timer merely hides it again.
void UIMainMenu::CompleteReward() {
  AddToStoredInt(core::Keys::PlayerTotalCash.str(), kSpecialOfferCoins);
  ShowPart(CongratulationPanel);
  HidePart(SpecialOfferPanel);
  Invoke("OffCongratulation", 2.5f, [this] { OffCongratulation(); });
  RefreshBalances();
}

void UIMainMenu::OffCongratulation() { HidePart(CongratulationPanel); }

// Declining the offer leads on to the exit dialog, which is how Escape reaches it from a bare
// menu.
void UIMainMenu::OnSpecialOfferNo() {
  Click();
  HidePart(SpecialOfferPanel);
  OnExitClick();
}

// --- Links

void UIMainMenu::OpenPolicy() {
  Click();
  // policyLink is read when the timer fires, not when the button is pressed.
  Invoke("OpenPolicyLink", 0.2f, [this] { eng::Application::OpenURL(policyLink); });
}

void UIMainMenu::OnClickPrivacy() { Click(); }
void UIMainMenu::OnClickClosePrivacy() { Click(); }

void UIMainMenu::OnMoreGamesClick() {
  Click();
  svc::RemoteValues::DesignEvent("UI_Navigation:Main_Menu_Screen:MoreApps_BtnClick");
  Invoke("OpenMoreGames", 0.2f,
         [] { eng::Application::OpenURL(core::GamePlayValues::MORE_APPS_URL()); });
}

void UIMainMenu::ShowStore() { Click(); }

void UIMainMenu::appOpenAddOff() {
  // The launch app-open ad is the ads facade's; the menu has nothing of its own to stop.
}

// --- Currency

void UIMainMenu::AddCoins(int amount) {
  AddToStoredInt(core::Keys::PlayerTotalCash.str(), amount);
  RefreshBalances();
  if (amount > 0)
    if (auto* burst = coinBurst.get()) burst->GenerateParticles();
}

void UIMainMenu::AddGems(int amount) {
  AddToStoredInt(core::Keys::totalGems.str(), amount);
  RefreshBalances();
}

void UIMainMenu::AddDailyRewardCoin(int amount) {
  Click();
  AddCoins(amount);
  CloseTabPanelLater();
}

void UIMainMenu::AddDailyRewardGem(int amount) {
  Click();
  AddGems(amount);
  CloseTabPanelLater();
}

void UIMainMenu::CloseTabPanelLater() {
  // The board closes by itself 3 s after a claim, unless the player has moved on.
  const TabSystem* tabs = tabSystem.get();
  // The count is captured by value at the claim. If it is 4 now and the player taps another tab,
  // it is 5 when the timer fires and the panel stays open. Without a tab system there is nothing
  // to compare, so the close goes ahead.
  const int seen = tabs ? tabs->navigations() : 0;
  Invoke("CloseTabPanel", 3.f, [this, seen] {
    const TabSystem* now = tabSystem.get();
    if (!now || now->navigations() == seen) CloseTabPanel();
  });
}

// Hides the parts directly instead of calling Back, so an automatic close plays no click and does
// not count as a move by the player.
void UIMainMenu::CloseTabPanel() {
  HidePart(panelReward);
  HidePart(tabPanel);
}

void UIMainMenu::FreeCoinVideo() { ShowCurrencyVideo(VideoGrant::Coins); }
void UIMainMenu::FreeGemVideo() { ShowCurrencyVideo(VideoGrant::Gems); }
void UIMainMenu::RewardWatchCoin() {
  Click();
  ShowCurrencyVideo(VideoGrant::DailyCoins);
}
void UIMainMenu::RewardWatchGem() {
  Click();
  ShowCurrencyVideo(VideoGrant::DailyGems);
}

// All four video buttons end up here, and the grant travels inside the callback to choose the
// handler. If no video is ready, the player gets a message, a load is requested and nothing is
// granted.
void UIMainMenu::ShowCurrencyVideo(VideoGrant grant) {
  const std::string unit = ads::MediationSettings::rewardedVideoId;
  if (!Ads().IsRewardedVideoAdAvailable(unit)) {
    Ads().ShowNoVideoMessage();
    Ads().LoadRewardedVideoAd(unit);
    return;
  }
  auto self = handle<UIMainMenu>();
  Ads().ShowRewardedVideo(
      unit, Once([self, grant](const std::string& id, bool watched) {
        UIMainMenu* menu = self.get();
        if (!menu) {
          // The menu is gone: the reward still reaches the store.
          const bool coins = grant == VideoGrant::Coins || grant == VideoGrant::DailyCoins;
          // Writes straight to the store, since AddCoins and AddGems need a live menu for their
          // labels. Daily and ordinary grants pay the same amounts.
          if (watched)
            AddToStoredInt(coins ? core::Keys::PlayerTotalCash.str() : core::Keys::totalGems.str(),
                           coins ? kVideoCoins : kVideoGems);
          Ads().LoadRewardedVideoAd(NextUnit(id));
          return;
        }
        switch (grant) {
          case VideoGrant::Coins:
            menu->watchVideoCoin(id, watched);
            break;
          case VideoGrant::Gems:
            menu->watchVideoGem(id, watched);
            break;
          case VideoGrant::DailyCoins:
            menu->watchDailyRewardVideoCoin(id, watched);
            break;
          case VideoGrant::DailyGems:
            menu->watchDailyRewardVideoGem(id, watched);
            break;
        }
      }));
}

// The next video is requested whether or not this one was watched to the reward; only the coins
// depend on watched.
void UIMainMenu::watchVideoCoin(const std::string& id, bool watched) {
  if (watched) AddCoins(kVideoCoins);
  Ads().LoadRewardedVideoAd(NextUnit(id));
}
void UIMainMenu::watchVideoGem(const std::string& id, bool watched) {
  if (watched) AddGems(kVideoGems);
  Ads().LoadRewardedVideoAd(NextUnit(id));
}
// Pays like the ordinary video and, unlike AddDailyRewardCoin, does not schedule the tab panel to
// close.
void UIMainMenu::watchDailyRewardVideoCoin(const std::string& id, bool watched) {
  watchVideoCoin(id, watched);
}
void UIMainMenu::watchDailyRewardVideoGem(const std::string& id, bool watched) {
  watchVideoGem(id, watched);
}

// --- Coin store panel

void UIMainMenu::OpenCoinStorePanel() {
  // Makes a hide still pending from OnCloseCoinStore stale. If the close took serial 1 and the
  // panel reopens within 0.1 s, the serial is 2 when that hide runs, so the panel stays visible.
  ++coinStoreSerial_;
  StopPart(coinStorePanel);
  ShowPart(coinStorePanel);
  ScalePart(coinStorePanel, 1.f, 0.2f);
}

void UIMainMenu::OpenCoinStoreBackground() {
  ShowPart(coinStoreBackground);
  ScalePart(coinStoreBackground, 1.f, 0.2f);
}

// The panel stays active while it shrinks for 0.1 s, and the hide is timed to the end of that.
// Closing again meanwhile takes a new serial, so only the latest hide takes effect.
void UIMainMenu::OnCloseCoinStore() {
  ScalePart(coinStorePanel, 0.f, 0.1f);
  const int serial = ++coinStoreSerial_;
  Invoke(
      "HideCoinStore", 0.1f,
      [this, serial] {
        if (serial == coinStoreSerial_) HidePart(coinStorePanel);
      },
      eng::TimeKind::Real);
}

void UIMainMenu::CoinStoreCardsPopUp() { CardPop(coinStoreCards, fadeTime, eng::Ease::OutBounce); }

}  // namespace fe
