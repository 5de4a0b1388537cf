// The one entry point through which game code uses advertising. It lives for the
// whole process (the first facade registers itself and is kept across scene loads; a
// later one destroys its own object). It starts both ad SDKs one after the other, runs
// the launch app-open ad and then moves the game on from the consent scene, routes each
// format to the network MediationSettings names, and keeps the interstitial rules.
//
// Every operation returns at once; ads appear later. A show request without a ready ad
// does nothing and no callback comes, so callers check IsRewardedVideoAdAvailable first
// and tell the player when it is false.
//
//   auto& ads = ads::AdsPlugin::Instance();
//   const std::string& unit = ads::MediationSettings::rewardedVideoId;
//   if (ads.IsRewardedVideoAdAvailable(unit))
//     ads.ShowRewardedVideo(unit, [](const std::string& unitId, bool rewarded) {
//       if (rewarded) GrantCoins();  // later, on the frame loop, once
//     });
#pragma once

#include <functional>
#include <string>

#include "ads/AdTypes.h"
#include "ads/Multicast.h"
#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace ads {

class AdmobMediationWrapper;
class MaxAdsPlugin;
struct ViewRoute;
enum class AdsMedaitionType : int;

class AdsPlugin : public core::Singleton<AdsPlugin> {
 public:
  // Long past on the ad clock, so the first request meets no cool-down.
  static constexpr double kNoCoolTime = -1e9;
  // The scenes the launch moves between.
  static inline const std::string kConsentScene = "UserConsent";
  static inline const std::string kMenuScene = "UIMainMenu";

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

  void Awake() override;

  // Starts both SDKs and, when they are ready, the launch app-open ad. Once per process:
  // later calls do nothing.
  void InitiliazePlugin();
  bool isInitialized() const { return initCalled_; }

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

  // Interstitials.
  void LoadInterstitialAd(const std::string& adUnitId);
  void showInterstitialAd(const std::string& adUnitId, bool isGameplay);
  bool isAnyInterstitalAdLoaded(const std::string& adUnitId) const;
  bool IsInterstitialAdAvailable(const std::string& adUnitId,
                                 bool checkAnyInterstitialAdAvailable) const;
  void LoadStaticInterstitialAd();
  // The close restarts the cool-down, then calls `onAdCloseAction`.
  void showStaticInterstitialAd(CloseAction onAdCloseAction);

  // Rewarded videos: the callback runs once, later on the frame loop (see the header).
  void LoadRewardedVideoAd(const std::string& adUnitId);
  bool IsRewardedVideoAdAvailable(const std::string& adUnitId) const;
  void ShowRewardedVideo(const std::string& adUnitId, RewardedCloseAction onRewardedAdCloseAction);

  // Rewarded interstitials (ad network only).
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
  void ShowLoadingScreen(bool on);
  // Tells the player that no rewarded video is ready right now.
  void ShowNoVideoMessage();

  // Cool-down ends on the ad layer's monotonic clock (seconds, see AdClock): no
  // interstitial in timer mode before the first, none in alternate mode before the
  // second unless the request comes from game play. A clock set back blocks nothing.
  double _interstitialCoolTime = kNoCoolTime;
  double _AlternativeInterstitialCoolTime = kNoCoolTime;
  bool _isLastAdGamePlay = false;

 private:
  AdmobMediationWrapper* Wrapper() const;
  MaxAdsPlugin* Max() const;
  bool MaxReady() const;
  eng::Routine AdmobStart();
  eng::Routine MaxStart();
  void InitMaxAfterAdmob();
  void LoadOpenAdOnAppLaunch();
  void LoadAdsOnAppStart();
  void LoadNextScene();
  void CancelOpenAdResponse();
  void CancelOpenAdOnAppLaunch();
  void ShowInterstitialOnPreferred(const std::string& adUnitId);
  CloseAction CoolDownOnClose(CloseAction then = {});
  // A banner or rectangle request to the network the kind is given to.
  void RouteView(const ViewRoute& v, const std::function<void(AdmobMediationWrapper&)>& onAdmob,
                 bool andAdmobRect = false) const;
  void HideView(const ViewRoute& v) const;     // on both networks
  void DestroyView(const ViewRoute& v) const;  // on both networks
  // A load for the format's `network`: the mediation side once its SDK is ready, else
  // the ad-network side; a network choice other than the two does nothing.
  template <class OnMax, class OnAdmob>
  void LoadOn(AdsMedaitionType network, OnMax onMax, OnAdmob onAdmob) const;

  bool initCalled_ = false;
  bool movedOn_ = false;
  Multicast<>::Id launchHandler_ = 0, startHandler_ = 0;
};

}  // namespace ads
