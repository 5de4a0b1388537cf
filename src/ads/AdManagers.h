// One manager per ad of the ad-network SDK: RewardedAdManager, InterstitialAdManager and
// RewardedInterAdManager for one full-screen unit each, AppOpenAdManager (one per
// process) for the app-open ad, BannerAdManager for one banner or rectangle view. A
// manager holds the SDK's ad, knows whether it is loading, loaded, expired or showing,
// turns the SDK's events into the caller's callbacks, reports paid events to the
// facade's revenue hook and tells the wrapper when a floor load fails.
//
// Managers are shared objects; every SDK callback holds a weak reference, so an event
// that arrives after its manager is gone does nothing. A manager frees its SDK ad only
// through its destroy operation (the owner calls it before dropping the manager); the
// simulated SDK's objects end with their engine. Times are real seconds of the
// frame loop (a monotonic clock).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdTypes.h"
#include "platform/ad_network.h"

namespace ads {

struct AdLoader;

// Seconds on the monotonic clock of the ad layer.
double AdClock();

class RewardedAdManager : public std::enable_shared_from_this<RewardedAdManager> {
 public:
  static inline const std::string TAG = "RewardedAdManager";
  explicit RewardedAdManager(std::string adUnitId);

  // One load at a time: a running load is never restarted, a loaded ad never replaced.
  void LoadRewardedVideoAd(const std::string& adUnitId, int FLR,
                           std::function<void(int)> adFailedToLoad);
  bool IsRewardedVideoAdAvailable() const;
  bool IsRewardedVideoAdLoading() const { return isLoading; }
  // Between a show and the close (or failed show) of its ad.
  bool IsRewardedVideoAdShowing() const { return isShowingAd; }
  void ShowRewardedVideoAd(RewardedCloseAction action);
  void ShowRewardedVideoAd(RewardedCloseAction action, bool showAfterLoading);
  void DestroyRewardedVideoAd();
  const std::string& getAdUnitId() const { return rewardedAdUnitId; }
  const std::string& getRewardType() const { return rewardType; }
  double getRewardAmount() const { return rewardAmount; }

  std::string rewardedAdUnitId;
  bool isLoading = false;
  int flr_Value = -1;
  double TIMEOUT;  // seconds
  double _expireTime = 0;
  std::string loadedAdSourceName;
  bool shouldShowAfterLoading = false;
  bool isEarnedReward = false;
  bool isShowingAd = false;
  std::string rewardType;
  double rewardAmount = 0;
  RewardedCloseAction OnRewardedAdClosed;

 private:
  void Create();
  void OnLoaded(eng::AdNetwork::AdId ad);
  void Show(RewardedCloseAction action, bool clearReward);
  void OnClosed(eng::AdNetwork::AdId ad);
  eng::AdNetwork::AdId ad_ = 0;
  std::uint64_t gen_ = 0;  // a destroy makes the running load's completion stale
  std::function<void(int)> onFailed_;
  friend struct AdLoader;
};

class InterstitialAdManager : public std::enable_shared_from_this<InterstitialAdManager> {
 public:
  static inline const std::string TAG = "InterstitialAdManager";
  explicit InterstitialAdManager(std::string adUnitId);

  void LoadInterstitialAd(const std::string& adUnitId, int FLR,
                          std::function<void(int)> onFLRInterstitialFailedToLoad);
  void LoadInterstitialAd(const std::string& adUnitId) { LoadInterstitialAd(adUnitId, -1, {}); }
  bool IsInterstitialAdLoaded() const;
  bool IsInterstitialAdLoading() const { return isLoading; }
  void ShowInterstitialAd(CloseAction onAdClosedAction);
  void ShouldShowAfterLoading(bool flag) { shouldShowAfterLoading = flag; }
  void DestroyInterstitialAd();
  const std::string& getAdUnitId() const { return interstitialAdUnitId; }

  std::string interstitialAdUnitId;
  bool isLoading = false;
  bool shouldShowAfterLoading = false;
  bool isShowingAd = false;
  int flr_Value = -1;
  double TIMEOUT;
  double _expireTime = 0;
  std::string loadedAdSourceName;
  CloseAction onAdCloseAction;

 private:
  void OnLoaded(eng::AdNetwork::AdId ad);
  void Finish(eng::AdNetwork::AdId ad);
  eng::AdNetwork::AdId ad_ = 0;
  std::uint64_t gen_ = 0;  // a destroy makes the running load's completion stale
  std::function<void(int)> onFailed_;
  friend struct AdLoader;
};

class RewardedInterAdManager : public std::enable_shared_from_this<RewardedInterAdManager> {
 public:
  static inline const std::string TAG = "RewardedInterAdManager";
  RewardedInterAdManager();  // the settings' rewardedInterstitialId
  explicit RewardedInterAdManager(std::string adUnitId);

  void LoadRewardedInterAd(const std::string& adUnitId, int FLR,
                           std::function<void(int)> adFailedToLoad);
  bool IsRewardedInterAdAvailable() const;
  bool IsRewardedInterAdLoading() const { return isLoading; }
  void ShowRewardedInterAd(RewardedInterCloseAction onAdClosed);
  void DestroyRewardedInterAd();
  const std::string& getAdUnitId() const { return rewardedInterAdUnitId; }
  std::string getRewardType() const { return interReward ? interReward->type : ""; }
  double getRewardAmount() const { return interReward ? interReward->amount : 0; }

  std::string rewardedInterAdUnitId;
  bool isLoading = false;
  int flr_Value = -1;
  double TIMEOUT;
  double _expireTime = 0;
  std::string loadedAdSourceName;
  std::optional<Reward> interReward;
  bool isEarnedReward = false;
  RewardedInterCloseAction OnUserEarnedReward;

 private:
  void OnLoaded(eng::AdNetwork::AdId ad);
  void OnClosed(eng::AdNetwork::AdId ad);
  eng::AdNetwork::AdId ad_ = 0;
  std::uint64_t gen_ = 0;  // a destroy makes the running load's completion stale
  std::function<void(int)> onFailed_;
  friend struct AdLoader;
};

class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
 public:
  static inline const std::string TAG = "AppOpenAdManager";
  static constexpr double kLifetime = 4 * 3600;
  // The one instance of the process, created on first use.
  static AppOpenAdManager& Instance();
  // Drops the instance (a fresh start of the ad layer).
  static void ResetInstance();

  bool LoadAd(const std::string& adUnitID, bool ShowOnLoad,
              std::function<void()> AppOpenStatusChange);
  bool IsAdAvailable() const;
  bool ShowOpenAdAfterLoad();
  void CancelOpenAdAfterTimeOut();
  void CancelOpenResponse() { onAppOpenStatusChange = nullptr; }
  void DestroyOpenAd();

  std::string openAdUnitId;
  bool isLoading = false;
  bool isShowingAd = false;
  double _expireTime = 0;
  std::string loadedAdSourceName;
  std::function<void()> onAppOpenStatusChange;

 private:
  void OnLoaded(eng::AdNetwork::AdId ad);
  void Status();
  eng::AdNetwork::AdId ad_ = 0;
  std::uint64_t gen_ = 0;
  static inline std::shared_ptr<AppOpenAdManager> instance_;
};

class BannerAdManager : public std::enable_shared_from_this<BannerAdManager> {
 public:
  static inline const std::string TAG = "BannerAdManager";
  using FailedAction = std::function<void(int, const std::shared_ptr<BannerAdManager>&)>;
  BannerAdManager(std::string adUnitId, eng::AdNetwork::AdSize adSize, int adPosition);

  void LoadBannerAd(int FLR, FailedAction adFailedToLoad);
  void ShowAd();
  void HideAd();
  void ManageBannerAdOnAppPause(bool isAppPaused);
  void DestroyBannerAd();
  void SetBannerAdPosition(int adPosition);
  int GetBannerAdPosition() const;
  const eng::AdNetwork::AdSize& getBannerSize() const { return adSize; }
  eng::AdNetwork::ViewId GetBanner() const { return adView; }
  const std::string& getAdUnitId() const { return adUnitId; }
  bool IsShowingBannerAd() const { return isShowingAd; }
  bool ShouldHideBannerAd() const { return adShouldHide; }
  bool IsFailedBannerAd() const { return isAdFailed; }
  bool IsLoadingBannerAd() const { return isLoading; }
  bool ShouldRefreshBannerAd() const;
  int FLR_Position() const { return flr_Value; }
  const FailedAction& FailedToLoadAction() const { return onAdFailedToLoadAction; }

  eng::AdNetwork::ViewId adView = 0;
  std::string adUnitId;
  eng::AdNetwork::AdSize adSize;
  int adPosition;
  bool adHideDuringPause = false, adShouldHide = false, isShowingAd = false, isAdFailed = false;
  bool isLoading = false;
  FailedAction onAdFailedToLoadAction;
  int flr_Value = -1;
  double TIMEOUT;
  double _expireTime = 0;
  std::string loadedAdSourceName;
};

}  // namespace ads
