// The ad-mediation SDK's side of the ad layer: the formats MediationSettings gives to
// `Max`, and the fallback network of interstitials and rewarded videos. It starts the
// SDK with its key and unit ids, shows one banner and one MREC, loads and shows one
// interstitial and one rewarded video with an exponential retry after failed loads (game-
// time calls: frozen while a level is paused), and hands the reward over on the frame
// after the SDK granted it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdTypes.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace ads {

class MaxAdsPlugin : public eng::Behaviour<MaxAdsPlugin> {
 public:
  static inline eng::Handle<MaxAdsPlugin> instance;

  std::function<void(const std::string&)> onInterAdDissmissEvent;
  RewardedCloseAction onRewardedAdRewardAction;
  eng::Handle<eng::GameObject> LoadingScreen;
  std::function<void()> onPluginInittt;
  bool onceinitsuccessful = false;
  bool isBannerInitlize = false, isMrecInit = false, isInterstitialInit = false, isRwdInit = false;
  bool canGivereward = false;
  int retryAttempt = 0, retryAttempt_rewarded = 0;

  void Awake() override;
  void Update() override;

  void InitMax(std::function<void()> onPluginInit);
  void callcallback();
  bool IsInitialized() const;
  void LaunchTestSuit();

  void CreateBanner();
  void hideBanner();
  void DestroyBanner();
  void createRectBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void DestroyRectBanner();

  void LoadInterstitialAd();
  bool isInterstitialAvaiable();
  bool IsInterstitialReady() const;  // without starting a load
  void ShowInterstitial(std::function<void(const std::string&)> onInterAdDismiss);

  void LoadRewardedAd();
  bool isrewardedVideoAvailabel() const;
  void ShowRrewardedVideo(RewardedCloseAction onRewardedAdCloseAction);

  // A revenue event of any mediation ad: raised on the facade's MaxRevenueEvent.
  static void Revenue(const MaxAdInfo& info);

 private:
  void RegisterInterstitialEvents();
  void RegisterRewardedEvents();
  bool initSubscribed_ = false;
  bool bannerSubscribed_ = false, mrecSubscribed_ = false;  // the SDK keeps handlers for good
};

// The mediation side's app-open ad, one per process.
class MaxAppOpenAdManager : public std::enable_shared_from_this<MaxAppOpenAdManager> {
 public:
  static inline const std::string TAG = "MaxAppOpenAdManager";
  static MaxAppOpenAdManager& Instance();
  static void ResetInstance();

  double _expireTime = 0;
  bool isLoading = false, isShowingAd = false, isInitlized = false;
  std::function<void()> onAppOpenStatusChange;

  bool IsAdAvailable() const;
  bool LoadAd(bool ShowOnLoad, std::function<void()> AppOpenStatusChange);
  bool ShowOpenAdAfterLoad();
  void CancelOpenAdAfterTimeOut();
  void CancelOpenResponse() { onAppOpenStatusChange = nullptr; }

 private:
  void Register();
  void Status();
  static inline std::shared_ptr<MaxAppOpenAdManager> instance_;
};

}  // namespace ads
