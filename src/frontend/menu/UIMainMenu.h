// The main menu "UIMainMenu": balances, the restaurant choice, the exit dialog with
// its rewarded special offer, the privacy page, the more-games link, and the
// currency operations that the shop cards and the daily rewards call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/effects/CoinEffects.h"
#include "frontend/panels/PopIn.h"
#include "platform/widgets.h"

namespace fe {

class TabSystem;
class SettingsTweening;
class ModeSelectionTweening;

class UIMainMenu : public eng::Behaviour<UIMainMenu> {
 public:
  static inline eng::Handle<UIMainMenu> Instance;
  // Set by the level end's next-level button, cleared here, read by the level map.
  static inline bool IsNextClick = false;

  static constexpr int kSpecialOfferCoins = 60;
  static constexpr int kVideoCoins = 50;
  static constexpr int kVideoGems = 1;

  eng::Handle<eng::Text> AccountCoinsText, AccountGemsText;
  // Granted coins fly to the coin read-out (which counts up as they land).
  eng::Handle<fe::CoinParticlesAddition> coinBurst;
  Part tabPanel, panelReward;
  Part ModeSelectionPanel;
  eng::Handle<eng::Animator> playAnim;
  eng::Handle<eng::Button> dirovLunch, dirovNashta;
  Part dirovLunchLockPanel, dirovNashtaLockPanel;
  Part exitPanel, gamePanel;
  Part SpecialOfferPanel, CongratulationPanel;
  Part coinStorePanel, coinStoreBackground;
  std::vector<Part> coinStoreCards;
  Part gemStorePanel, gemStoreBackground;
  std::vector<Part> gemStoreCards;
  Part StorePanel, storepanel;

  std::string policyLink;
  float fadeTime = 0.8f;

  // Scene wiring of our own: the tab panel's controller (opened on the daily-reward
  // tab at arrival), the privacy page, the settings panel, the restaurant choice.
  eng::Handle<TabSystem> tabSystem;
  eng::Handle<SettingsTweening> settings;
  eng::Handle<ModeSelectionTweening> modeSelection;
  Part privacyPanel;
  Part settingsPanel;

  void Awake() override;
  // The set-up of every arrival in the menu.
  void Start() override;
  // Escape closes the topmost open panel, or offers the special offer before exiting.
  void Update() override;
  // The coin and gem read-outs follow the store.
  void LateUpdate() override { RefreshBalances(); }
  void OnDestroy() override;

  // Restaurant choice.
  void OnPlayClick();
  void OnClickResturantOne();
  void OnClickResturantTwo();
  void CrossMideSelection();
  void OnModeSelectionBack();

  // Exit dialog and special offer.
  void OnExitClick();
  void OnNoClick();
  void OnYesClick();
  void OnClickSpecialOffer();
  void onRewardedAdCloseAction(const std::string& id, bool watched);
  void CompleteReward();
  void OnSpecialOfferNo();
  void OffCongratulation();

  // Links and small buttons.
  void OpenPolicy();
  void OnClickPrivacy();
  void OnClickClosePrivacy();
  void OnMoreGamesClick();
  void ShowStore();
  void appOpenAddOff();

  // Currency. Every grant reads the stored value, adds, writes, and shows the stored
  // result; nothing keeps a copy of a balance.
  void AddCoins(int amount);
  void AddGems(int amount);
  void AddDailyRewardCoin(int amount);
  void AddDailyRewardGem(int amount);
  void CloseTabPanel();
  void CloseTabPanelLater();
  // Rewarded videos for currency: shown when one is ready, otherwise one is requested.
  void FreeCoinVideo();
  void FreeGemVideo();
  void RewardWatchCoin();
  void RewardWatchGem();
  // Close callbacks of those videos: a video watched to its end grants its coins or
  // gem; then the next video is requested.
  void watchVideoCoin(const std::string& id, bool watched);
  void watchVideoGem(const std::string& id, bool watched);
  void watchDailyRewardVideoCoin(const std::string& id, bool watched);
  void watchDailyRewardVideoGem(const std::string& id, bool watched);

  void OpenCoinStorePanel();
  void OpenCoinStoreBackground();
  void OnCloseCoinStore();
  void CoinStoreCardsPopUp();

  // Shows both balances as stored.
  void RefreshBalances();

 private:
  enum class VideoGrant { Coins, Gems, DailyCoins, DailyGems };
  void ShowCurrencyVideo(VideoGrant grant);
  int coinStoreSerial_ = 0;
};

// Adds `amount` to an int key of the store, saturating at the int range.
int AddToStoredInt(const std::string& key, int amount);

}  // namespace fe
