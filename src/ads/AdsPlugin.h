// The one entry point through which game code uses advertising. It lives for the
// whole process (the first facade registers itself and is kept across scene loads; a
// later one destroys its own object). Every operation returns at once. A show request
// without a ready ad does nothing and no callback comes, so callers check
// IsRewardedVideoAdAvailable first and show their own message when it is false.
//
//   auto& ads = ads::AdsPlugin::Instance();
//   if (ads.IsRewardedVideoAdAvailable(unit))
//     ads.ShowRewardedVideo(unit, [](const std::string& unitId, bool rewarded) {
//       if (rewarded) GrantCoins();
//     });
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/Multicast.h"
#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace ads {

// Paid amount of an ad-network impression.
struct AdValue {
  std::int64_t valueMicros = 0;  // micro-units of the currency
  std::string currencyCode;
  int precision = 0;
};

// Impression record of the mediation side.
struct MaxAdInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;
  double revenue = 0;  // USD
};

// Reward of a rewarded interstitial.
struct Reward {
  std::string type;
  double amount = 0;
};

using RewardedCloseAction = std::function<void(const std::string& unitId, bool rewarded)>;
using RewardedInterCloseAction = std::function<void(
    const std::string& unitId, const std::optional<Reward>& reward, bool rewarded)>;
using CloseAction = std::function<void(const std::string&)>;

class AdsPlugin : public core::Singleton<AdsPlugin> {
 public:
  // 1 January 1990 00:00: long past, so the first request meets no cool-down.
  static constexpr std::chrono::system_clock::time_point kNoCoolTime{
      std::chrono::sys_days{std::chrono::year{1990} / 1 / 1}};

  AdsPlugin() { is_PersistentSingleton = true; }

  // Shown while a launch app-open ad loads with show-on-load.
  eng::Handle<eng::GameObject> LoadingScreen;
  Multicast<> onPluginInitialized;     // once both SDKs are initialised
  Multicast<> onAppOpenStatusChanged;  // when the launch app-open ad ends
  std::string pluginVersion = "v2.0.1";
  // (ad value, ad source name, ad unit id, ad type text)
  Multicast<const AdValue&, const std::string&, const std::string&, const std::string&>
      AdmobRevenueEvent;
  Multicast<const MaxAdInfo&> MaxRevenueEvent;

  // Start-up: starts the SDKs; onPluginInitialized runs once per process.
  void InitiliazePlugin();
  bool isInitialized() const { return initialized_; }

  // Banners and rectangles (position codes are the ad network's).
  void LoadAdaptiveBannereAd();
  void LoadAdaptiveBannereAd(int adPosition);
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();
  void LoadRectangleAd();
  void LoadRectangleAd(int adPosition);
  void ShowRectAd();
  void HideRectAd();
  void DestroyRectAd();
  bool isBannerShown() const { return bannerShown_; }
  bool isRectShown() const { return rectShown_; }

  // Interstitials.
  void LoadInterstitialAd(const std::string& adUnitId);
  void showInterstitialAd(const std::string& adUnitId, bool isGameplay);
  bool isAnyInterstitalAdLoaded(const std::string& adUnitId) const;
  bool IsInterstitialAdAvailable(const std::string& adUnitId,
                                 bool checkAnyInterstitialAdAvailable) const;
  void LoadStaticInterstitialAd();
  void showStaticInterstitialAd(CloseAction onAdCloseAction);

  // Rewarded videos: the callback runs once when a shown video closes.
  void LoadRewardedVideoAd(const std::string& adUnitId);
  bool IsRewardedVideoAdAvailable(const std::string& adUnitId) const;
  void ShowRewardedVideo(const std::string& adUnitId, RewardedCloseAction onRewardedAdCloseAction);

  // Rewarded interstitials.
  void LoadRewardedInterstitialAd(const std::string& adUnitId);
  void ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                           RewardedInterCloseAction onRewardedInterCloseAction);
  bool isRewadedInterAdAvailable() const;

  void ManageAdsOnAppPause(bool isAppPaused);
  void ChangeGamePlayOrientation(int screenOrientation, int adapterBannerNewPosition,
                                 int rectangleAdNewPosition);
  void ShowAdsInspector();

  // Restarts the interstitial cool-downs (after an interstitial or rewarded video).
  void ResetInterAdCoolTime();

  // No interstitial in timer mode before this time, and none in alternate mode before
  // the second one unless the request comes from game play.
  std::chrono::system_clock::time_point _interstitialCoolTime = kNoCoolTime;
  std::chrono::system_clock::time_point _AlternativeInterstitialCoolTime = kNoCoolTime;
  bool _isLastAdGamePlay = false;

 private:
  bool initialized_ = false;
  bool bannerShown_ = false;
  bool rectShown_ = false;
  std::optional<Reward> lastInterReward_;
};

}  // namespace ads
