// Everything the ad-network SDK serves apart from the app-open ad: the SDK start, the
// adaptive banner width, one banner, one rectangle, a regular and a static interstitial,
// one rewarded video and one rewarded interstitial, each through its manager, and the
// floor waterfalls (in floor mode a format tries the ids of its floor list in order and
// moves on when a load fails). The facade adds it to its own object; game code calls
// the facade, not this.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdManagers.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace ads {

class AdmobMediationWrapper : public eng::Behaviour<AdmobMediationWrapper> {
 public:
  static inline eng::Handle<AdmobMediationWrapper> _instance;
  // The registered wrapper, else one found in the loaded scenes; nullptr when none.
  static AdmobMediationWrapper* Instance();

  float adaptiveBannerAdWidthInDPI = 0;
  std::shared_ptr<BannerAdManager> bannerAd, rectAd;
  std::shared_ptr<InterstitialAdManager> loadedInterAd, loadedStaticAd;
  std::shared_ptr<RewardedAdManager> loadedRewardedAd;
  std::shared_ptr<RewardedInterAdManager> loadedRewardedInterAd;
  std::function<void()> onSDKInitAction;
  std::string pluginVersion = "v3.1.0";
  eng::Handle<eng::GameObject> LoadingScreen;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void InitiliazePlugin(std::function<void()> onPluginInit);
  // Banner width in density-independent pixels for the current orientation.
  float getAdaptiveBannerCustomWidth() const;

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
  void RequestBannerAd(int FLR);
  void RequestRectAd(int FLR);
  void OnFailedToLoadBannerAd(int FLR, const std::shared_ptr<BannerAdManager>& previousBanner);
  void OnFailedToLoadRectAd(int FLR, const std::shared_ptr<BannerAdManager>& previousBanner);
  void ChangeBannerAdPosition(int adPosition);
  void ChangeRectAdPosition(int adPosition);
  int GetAdaptiveBNPosition() const;
  int GetRectAdPosition() const;
  float GetBannerHeight() const;
  float GetBannerWidth() const;
  void ManageAdsOnAppPause(bool isAppPaused);
  void ChangeGamePlayOrientation(int screenOrientation, int adapterBannerNewPosition,
                                 int rectangleAdNewPosition);

  void LoadInterstitialAd(const std::string& adUnitId);
  void LoadStaticInterstitialAd();
  void LoadFLRInterstitialAd(int FLR);
  void onFLRInterstitialFailedToLoad(int FLR);
  void showInterstitialAd(const std::string& adUnitId, CloseAction onAdCloseAction);
  void showStaticInterstitialAd(CloseAction onAdCloseAction);
  // A ready regular interstitial, or (when asked) a ready static one. Not ready: starts
  // the loads that would make one ready.
  bool IsInterstitialAdAvailable(const std::string& adUnitId, bool checkAnyInterstitialAdAvailable);
  bool IsStaticAdAvailable();
  // Readiness without side effects.
  bool HasInterstitialReady(bool includeStatic) const;
  void DestroyInterstitialAd();
  void DestroyStaticInterstitialAd();

  void LoadRewardedVideoAd(const std::string& adUnitId);
  void LoadFLRRewardedVDAd(int FLR);
  void onFLRRewardedVdlFailedToLoad(int FLR);
  // The manager's availability; with no manager a load starts and the answer is false.
  bool IsRewardedVideoAdAvailable(const std::string& adUnitId);
  bool HasRewardedVideoReady() const;
  bool IsShowingRewardedVideo() const;
  void ShowRewardedVideo(const std::string& adUnitId, RewardedCloseAction onRewardedAdCloseAction);

  void LoadRewardedInterstitialAd(const std::string& adUnitId);
  void LoadFLRRewardedInterAd(int FLR);
  void onFLRRewardedInterlFailedToLoad(int FLR);
  void ShowRewardedInterAd(const std::string& rewardedInterAdUnit,
                           RewardedInterCloseAction onRewardedInterCloseAction);
  bool isRewadedInterAdAvailable() const;
  void DestroyRewardedInterAd();

 private:
  eng::AdNetwork::AdSize BannerSize() const;
};

}  // namespace ads
