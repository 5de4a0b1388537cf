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

// Seconds on the monotonic clock of the ad layer.
double AdClock();

// What the full-screen managers share: the SDK's ad and its load, the lifetime of a
// loaded ad, the source that filled it, the floor failure callback, the paid event that
// reaches the facade's revenue hook, and a close handed on one frame later.
template <class Self>
class FullScreenAdManager : public std::enable_shared_from_this<Self> {
 public:
  bool isLoading = false;
  int flr_Value = -1;
  double TIMEOUT;  // seconds
  double _expireTime = 0;
  std::string loadedAdSourceName;

 protected:
  explicit FullScreenAdManager(double timeout) : TIMEOUT(timeout) {}
  // An ad is held, the SDK can show it, and its lifetime has not run out.
  bool Showable() const;
  // Asks the SDK for an ad; the answer goes to the manager's OnLoaded or OnLoadFailed.
  // An answer for a manager that is gone, or reset since (`gen_`), destroys its ad.
  void StartLoad(eng::AdNetwork::Format format, const std::string& unit);
  // Holds a freshly loaded ad (the one held before goes) for TIMEOUT, with its source;
  // `events` gain the paid event, reported as `adType`.
  void Keep(eng::AdNetwork::AdId ad, eng::AdNetwork::AdEvents events, std::string adType);
  // The floor callback hears of a failed load, when one is kept.
  void ReportFloorFailure();
  // The held ad leaves the SDK's events and is destroyed.
  void Forget();
  // The close of `ad`, one frame later (a reward the SDK delivers just after the close
  // still counts): `hand` tells the caller, then the closed ad goes, through `destroy`
  // while it is still the held one; a fresh one loaded meanwhile stays.
  void AfterClose(eng::AdNetwork::AdId ad, std::function<void(Self&)> hand,
                  void (Self::*destroy)());

  eng::AdNetwork::AdId ad_ = 0;
  std::uint64_t gen_ = 0;
  std::function<void(int)> onFailed_;
};

class RewardedAdManager : public FullScreenAdManager<RewardedAdManager> {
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
  bool shouldShowAfterLoading = false;
  bool isEarnedReward = false;
  bool isShowingAd = false;
  std::string rewardType;
  double rewardAmount = 0;
  RewardedCloseAction OnRewardedAdClosed;

 private:
  void Create();
  void OnLoaded(eng::AdNetwork::AdId ad);
  void OnLoadFailed(const std::string& error);
  void Show(RewardedCloseAction action, bool clearReward);
  friend class FullScreenAdManager<RewardedAdManager>;
};

class InterstitialAdManager : public FullScreenAdManager<InterstitialAdManager> {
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
  bool shouldShowAfterLoading = false;
  bool isShowingAd = false;
  CloseAction onAdCloseAction;

 private:
  void OnLoaded(eng::AdNetwork::AdId ad);
  void OnLoadFailed(const std::string& error);
  void Finish(eng::AdNetwork::AdId ad);
  friend class FullScreenAdManager<InterstitialAdManager>;
};

class RewardedInterAdManager : public FullScreenAdManager<RewardedInterAdManager> {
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
  std::optional<Reward> interReward;
  bool isEarnedReward = false;
  RewardedInterCloseAction OnUserEarnedReward;

 private:
  void OnLoaded(eng::AdNetwork::AdId ad);
  void OnLoadFailed(const std::string& error);
  friend class FullScreenAdManager<RewardedInterAdManager>;
};

class AppOpenAdManager : public FullScreenAdManager<AppOpenAdManager> {
 public:
  static inline const std::string TAG = "AppOpenAdManager";
  static constexpr double kLifetime = 4 * 3600;
  AppOpenAdManager() : FullScreenAdManager(kLifetime) {}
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
  const std::string& getAdUnitId() const { return openAdUnitId; }

  std::string openAdUnitId;
  bool isShowingAd = false;
  std::function<void()> onAppOpenStatusChange;

 private:
  void OnLoaded(eng::AdNetwork::AdId ad);
  void OnLoadFailed(const std::string& error);
  void Status();
  static inline std::shared_ptr<AppOpenAdManager> instance_;
  friend class FullScreenAdManager<AppOpenAdManager>;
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
