/*
 * Loads, shows and disposes of ads, with each manager holding at most one ad or banner view at a
 * time. For the full-screen formats a load request goes through StartLoad, whose answer reaches
 * OnLoaded or OnLoadFailed; OnLoaded builds the event handlers and gives them to Keep together
 * with the ad. The close event then tells the waiting caller and drops the ad. Banners do the same
 * work in one class, around a view that can be hidden and shown again. Handlers hold weak
 * pointers, so a manager must be owned by a shared_ptr, and the managers share the static flags of
 * MediationSettings.
 */
#include "ads/AdManagers.h"

#include <utility>

#include "ads/AdsPlugin.h"
#include "ads/DebugLog.h"
#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "platform/time.h"

namespace ads {

namespace AN = eng::AdNetwork;
using M = MediationSettings;

// Expiry times are both set and compared on this unscaled clock, so slowing or pausing the game's
// time scale does not lengthen an ad's life.
double AdClock() { return eng::Time::unscaledTime(); }

namespace {

void Log(const std::string& s) { DebugLog::Log(s); }

// Turns the network's value into this namespace's own AdValue for the listeners. It uses
// Existing(), and without a plugin or a listener the event is dropped.
void RaiseRevenue(const AN::AdValue& v, const std::string& source, const std::string& unit,
                  const std::string& type) {
  if (AdsPlugin* p = AdsPlugin::Existing(); p && !p->AdmobRevenueEvent.empty())
    p->AdmobRevenueEvent.Invoke(AdValue{v.valueMicros, v.currencyCode, v.precision}, source, unit,
                                type);
}

// A full-screen ad's paid event: the value and currency logged, then the revenue hook.
void Revenue(const std::string& tag, const AN::AdValue& v, const std::string& source,
             const std::string& unit, const std::string& type) {
  DebugLog::LogFormat("{0}: Paid {1} {2}.", {tag, std::to_string(v.valueMicros), v.currencyCode});
  RaiseRevenue(v, source, unit, type);
}

void ResetCoolTime() {
  if (AdsPlugin* p = AdsPlugin::Existing()) p->ResetInterAdCoolTime();
}

void LoadingOverlay(bool on) {
  if (AdsPlugin* p = AdsPlugin::Existing()) p->ShowLoadingScreen(on);
}

// Runs on the frame loop after the SDK event that asked for it.
void Later(std::function<void()> fn) { AN::RunOnMainThread(std::move(fn)); }

// The handlers are emptied before the ad is destroyed, so nothing the destruction raises gets back
// to the manager. The handle is taken by reference and set to 0, which makes a second call do
// nothing.
void Unregister(AN::AdId& ad) {
  if (!ad) return;
  AN::SetEvents(ad, {});
  AN::Destroy(ad);
  ad = 0;
}

}  // namespace

// ---------------------------------------------------------------- shared by the full-screen
// managers

template <class Self>
bool FullScreenAdManager<Self>::Showable() const {
  // The handle is tested first, so the network is not asked about ad 0. The expiry is exclusive:
  // with a TIMEOUT of 3600, an ad kept at 100 can be shown at 3699 but not at 3700.
  return ad_ && AN::CanShow(ad_) && AdClock() < _expireTime;
}

// Starts a load and routes its answer. The generation is copied now and compared when the answer
// comes, which is how a load that was given up in the meantime is recognised.
template <class Self>
void FullScreenAdManager<Self>::StartLoad(AN::Format format, const std::string& unit) {
  isLoading = true;
  std::weak_ptr<Self> weak = this->weak_from_this();
  const auto gen = gen_;
  AN::Load(format, unit, [weak, gen](AN::AdId ad, const AN::AdError* e) {
    auto self = weak.lock();
    // An unwanted ad has no owner, so it is destroyed here. isLoading is left alone, because by
    // now it may belong to a newer load.
    if (!self || self->gen_ != gen) {
      if (ad) AN::Destroy(ad);
      return;
    }
    // Cleared before the handlers run: OnLoaded may show the ad at once, and a failure callback
    // may start the next load, which would be refused while this is still set.
    self->isLoading = false;
    if (e)
      self->OnLoadFailed(e->message);
    else
      self->OnLoaded(ad);
  });
}

// Takes ownership of a loaded ad: the previous one is dropped, and the expiry counts from now, not
// from the request. The paid handler is added here for all full-screen formats, so `events` must
// be handed to the network only after that.
template <class Self>
void FullScreenAdManager<Self>::Keep(AN::AdId ad, AN::AdEvents events, std::string adType) {
  Forget();
  ad_ = ad;
  _expireTime = AdClock() + TIMEOUT;
  loadedAdSourceName = AN::SourceName(ad);
  std::weak_ptr<Self> weak = this->weak_from_this();
  // The source name and the ad unit are read when the payment arrives; only the ad type is fixed
  // in advance.
  events.paid = [weak, adType](const AN::AdValue& v) {
    if (auto self = weak.lock())
      Revenue(Self::TAG, v, self->loadedAdSourceName, self->getAdUnitId(), adType);
  };
  AN::SetEvents(ad_, std::move(events));
}

template <class Self>
void FullScreenAdManager<Self>::ReportFloorFailure() {
  // Works on a copy, since the callback may start a new load that replaces onFailed_ while it is
  // still running. The stored one stays in place for later failures.
  if (auto cb = onFailed_) cb(flr_Value);
}

template <class Self>
void FullScreenAdManager<Self>::Forget() {
  Unregister(ad_);
}

// Puts the end of a closed ad off to the frame loop, so a reward event that arrives just after the
// close is still counted. `hand` tells the caller the outcome, and `destroy` is the manager's own
// clean-up method.
template <class Self>
void FullScreenAdManager<Self>::AfterClose(AN::AdId ad, std::function<void(Self&)> hand,
                                           void (Self::*destroy)()) {
  M::shouldShowOpenAd = false;
  std::weak_ptr<Self> weak = this->weak_from_this();
  Later([weak, ad, hand = std::move(hand), destroy] {
    auto self = weak.lock();
    if (!self) {
      AN::Destroy(ad);
      return;
    }
    // Runs before ad_ is compared, because the caller's callback may itself load or drop an ad.
    hand(*self);
    // Only the ad that closed goes; a fresh one loaded meanwhile stays.
    if (self->ad_ == ad)
      ((*self).*destroy)();
    else
      AN::Destroy(ad);
  });
}

// ---------------------------------------------------------------- rewarded video

RewardedAdManager::RewardedAdManager(std::string adUnitId)
    : FullScreenAdManager(M::rewardedVDRefreshRate * 60), rewardedAdUnitId(std::move(adUnitId)) {
  Log(TAG + ": Constrct:: AdUnitId-" + rewardedAdUnitId);
}

bool RewardedAdManager::IsRewardedVideoAdAvailable() const { return !isLoading && Showable(); }

// A usable ad is kept and the request ignored, with its unit and callback; one that expired or can
// no longer be shown is destroyed and replaced.
void RewardedAdManager::LoadRewardedVideoAd(const std::string& adUnitId, int FLR,
                                            std::function<void(int)> adFailedToLoad) {
  if (!M::adsPluginInitialized) return;
  if (ad_) {
    if (IsRewardedVideoAdAvailable()) {
      Log(TAG + ": LoadRewardedVideoAd(): Already Loaded");
      return;
    }
    DestroyRewardedVideoAd();
    Log(TAG + ": Creating New Rewarded Video Ad after destroy.");
  } else {
    Log(TAG + ": LoadRewardedVideoAd(): Creating New Rewarded Video Ad....");
  }
  if (isLoading) {
    Log(TAG + ": CreateRewardedVd(): Rewarded Ad already in Loading State.....");
    return;
  }
  flr_Value = FLR;
  // A negative floor keeps the failure callback of an earlier request: a load with floor 2 stores
  // its callback, and a later one with -1 still reports to it, passing -1. An empty ad unit
  // likewise means the last one used.
  if (FLR >= 0) onFailed_ = std::move(adFailedToLoad);
  if (!adUnitId.empty()) rewardedAdUnitId = adUnitId;
  Create();
}

void RewardedAdManager::Create() {
  StartLoad(AN::Format::Rewarded, rewardedAdUnitId);
  Log(TAG + ": CreateRewardedVd(): Loading.....");
}

void RewardedAdManager::OnLoadFailed(const std::string& error) {
  Log(TAG + ": Rewarded ad failed to load an ad with error : " + error);
  ReportFloorFailure();
}

namespace {
// A rewarded video's close: the caller hears whether the reward was earned, the
// interstitial cool-down starts again and the alternate gate closes.
void HandOnClose(RewardedAdManager& m) {
  // The callback and the reward flag are taken out before the call, so the callback can show
  // another video and register its own without having it wiped afterwards.
  auto cb = std::exchange(m.OnRewardedAdClosed, nullptr);
  const bool earned = std::exchange(m.isEarnedReward, false);
  m.isShowingAd = false;
  const std::string unit = m.rewardedAdUnitId;
  if (cb) cb(unit, earned);
  ResetCoolTime();
  M::canShowAlternativeAds = false;
}
}  // namespace

void RewardedAdManager::OnLoaded(AN::AdId ad) {
  Log(TAG + ": Rewarded ad loaded with response : " + AN::ResponseInfo(ad));
  auto weak = weak_from_this();
  AN::AdEvents ev;
  ev.impression = [] {
    Log(TAG + ": Rewarded ad impression was recorded.");
    M::shouldShowOpenAd = false;
  };
  ev.clicked = [] { Log(TAG + ": Rewarded ad was clicked."); };
  ev.opened = [] { Log(TAG + ": Rewarded ad full screen content opened."); };
  // The handler remembers which ad it belongs to, so AfterClose can tell it from one loaded since.
  ev.closed = [weak, ad] {
    Log(TAG + ": Rewarded ad full screen content closed.");
    if (auto self = weak.lock())
      self->AfterClose(ad, HandOnClose, &RewardedAdManager::DestroyRewardedVideoAd);
  };
  ev.failedToShow = [weak](const AN::AdError& e) {
    auto self = weak.lock();
    if (!self) return;
    DebugLog::LogFormat("{0}: Rewarded ad failed to open full screen content with error :  {1}",
                        {TAG, e.message});
    // The caller hears that no video was watched; the ad is loaded again.
    self->isShowingAd = false;
    // Taken out before the load request and called last, so a video shown with a new callback in
    // between would not have that callback lost.
    auto cb = std::move(self->OnRewardedAdClosed);
    self->OnRewardedAdClosed = nullptr;
    self->LoadRewardedVideoAd(self->rewardedAdUnitId, self->flr_Value, self->onFailed_);
    if (cb) cb(self->rewardedAdUnitId, false);
  };
  Keep(ad, std::move(ev), "rewardedVideo");
  // Keep has to come first, as Show works on ad_. The flag is cleared before showing, so one
  // request to show after loading is used up by one ad.
  if (shouldShowAfterLoading) {
    shouldShowAfterLoading = false;
    Show(OnRewardedAdClosed, false);
  }
}

// With no ad ready this returns without calling or keeping `action`, so callers that wait for it
// must check IsRewardedVideoAdAvailable first.
void RewardedAdManager::ShowRewardedVideoAd(RewardedCloseAction action) {
  Log(TAG + ": ShowRewardedVideoAD()");
  if (!M::adsPluginInitialized || !IsRewardedVideoAdAvailable()) return;
  Show(std::move(action), true);
}

void RewardedAdManager::ShowRewardedVideoAd(RewardedCloseAction action, bool showAfterLoading) {
  if (IsRewardedVideoAdAvailable()) {
    Show(std::move(action), false);
    return;
  }
  if (!showAfterLoading) return;
  // The flag and the action are stored before the load is requested, so whichever load answers, a
  // running one or the one started here, finds them in OnLoaded.
  shouldShowAfterLoading = true;
  OnRewardedAdClosed = std::move(action);
  if (!isLoading) LoadRewardedVideoAd(rewardedAdUnitId, flr_Value, onFailed_);
}

void RewardedAdManager::Show(RewardedCloseAction action, bool clearReward) {
  // Only the one-argument ShowRewardedVideoAd asks for this reset; the other paths rely on
  // HandOnClose having cleared the flag after the last video.
  if (clearReward) isEarnedReward = false;
  OnRewardedAdClosed = std::move(action);
  isShowingAd = true;
  auto weak = weak_from_this();
  // The reward is only recorded here. The caller hears of it in HandOnClose, after the video has
  // closed.
  AN::Show(ad_, [weak](const AN::Reward& r) {
    auto self = weak.lock();
    if (!self) return;
    self->isEarnedReward = true;
    self->rewardType = r.type;
    self->rewardAmount = r.amount;
    Log(TAG + ": RewardedOnUserEarnedReward(): Type_" + r.type);
    DebugLog::LogFormat("{0}: RewardedOnUserEarnedReward: Amount_{1}",
                        {TAG, std::to_string(r.amount)});
  });
}

// Leaves isLoading and gen_ untouched, so a load that is running still delivers its ad.
void RewardedAdManager::DestroyRewardedVideoAd() {
  Log(TAG + ": DestroyRewardedVideoAd()");
  Forget();
}

// ---------------------------------------------------------------- interstitial

InterstitialAdManager::InterstitialAdManager(std::string adUnitId)
    : FullScreenAdManager(M::interstitialRefreshRate * 60),
      interstitialAdUnitId(std::move(adUnitId)) {
  Log(TAG + ":- Const(" + interstitialAdUnitId + ")");
}

// Makes the same test as Showable but logs each part of it. `held` guards the CanShow call against
// handle 0.
bool InterstitialAdManager::IsInterstitialAdLoaded() const {
  const bool held = ad_ != 0, canShow = held && AN::CanShow(ad_);
  const double now = AdClock();
  DebugLog::LogFormat("{0} IsInterstitialAdLoaded({1}): ....:{2}:{3}:{4}_{5}",
                      {TAG, interstitialAdUnitId, Flag(held), Flag(canShow), std::to_string(now),
                       std::to_string(_expireTime)});
  return canShow && now < _expireTime;
}

void InterstitialAdManager::LoadInterstitialAd(const std::string& adUnitId, int FLR,
                                               std::function<void(int)> onFailed) {
  DebugLog::LogFormat("{0} LoadInterstitialAd(): FLR {1}", {TAG, std::to_string(FLR)});
  // Stored before the early returns, unlike in the rewarded managers, so a request made during a
  // running load replaces the callback and floor which that load reports to when it fails.
  onFailed_ = std::move(onFailed);
  flr_Value = FLR;
  if ((ad_ || isLoading) && isShowingAd) {
    Log(TAG + ":- LoadInterstitialAd(): ....Can't load, Ad Already Visible....-");
    return;
  }
  if (ad_ && IsInterstitialAdLoaded()) {
    Log(TAG + ":- LoadInterstitialAd(): ....Already Loaded....-");
    return;
  }
  if (isLoading) {
    // One load at a time: the running one will answer.
    Log(TAG + ":- LoadInterstitialAd(): ....Already Loading....-");
    return;
  }
  // Reached only when the held ad has expired or cannot be shown any more. Destroying it also
  // drops the stored close action.
  if (ad_) {
    Log(TAG + " LoadInterstitialAd(): ....Creating New Interstitial after Destroy....-");
    DestroyInterstitialAd();
  } else {
    Log(TAG + ":- LoadInterstitialAd(): ....Creating New Interstitial Ad....-");
  }
  if (!adUnitId.empty()) interstitialAdUnitId = adUnitId;
  StartLoad(AN::Format::Interstitial, interstitialAdUnitId);
}

void InterstitialAdManager::OnLoadFailed(const std::string& error) {
  Log(TAG + " InterstitialAdFailedToLoad(): Callback: " + error);
  ReportFloorFailure();
}

void InterstitialAdManager::OnLoaded(AN::AdId ad) {
  Log("Interstitial ad loaded with response : " + AN::ResponseInfo(ad));
  Log(TAG + " AdLoaded(): Callback:- " + interstitialAdUnitId);
  auto weak = weak_from_this();
  AN::AdEvents ev;
  ev.opened = [weak] {
    M::shouldShowOpenAd = false;
    if (auto self = weak.lock()) {
      self->shouldShowAfterLoading = false;
      self->isShowingAd = true;
    }
  };
  ev.impression = [] { M::shouldShowOpenAd = false; };
  ev.clicked = [] { M::shouldShowOpenAd = false; };
  ev.closed = [weak, ad] {
    if (auto self = weak.lock()) self->Finish(ad);
  };
  // A failed show ends the same way as a close, so the caller's action runs in both cases and a
  // game waiting on it can go on.
  ev.failedToShow = [weak, ad](const AN::AdError& e) {
    DebugLog::LogFormat("{0} InterstitialAdFailedToShow(): Callback {1}", {TAG, e.message});
    if (auto self = weak.lock()) self->Finish(ad);
  };
  Keep(ad, std::move(ev), "interstitial");
  if (shouldShowAfterLoading) ShowInterstitialAd(onAdCloseAction);
}

// Ends an interstitial inside the network's event, without the delay the rewarded formats need for
// a late reward.
void InterstitialAdManager::Finish(AN::AdId ad) {
  isLoading = false;
  shouldShowAfterLoading = false;
  isShowingAd = false;
  M::shouldShowOpenAd = false;
  // The action must be taken out before DestroyInterstitialAd, which clears it. It is called last,
  // when the state is already reset, so it may load the next ad. The member is set to null by hand
  // because a moved-from std::function has no specified content.
  auto cb = std::move(onAdCloseAction);
  onAdCloseAction = nullptr;
  // If another ad has taken the place of the closed one, it is kept.
  if (ad_ == ad) DestroyInterstitialAd();
  if (cb) cb(interstitialAdUnitId);
}

// The close action is stored only when an ad is shown right now. With no ad and no load running,
// the call just starts a load for next time.
void InterstitialAdManager::ShowInterstitialAd(CloseAction onAdClosedAction) {
  if (!M::adsPluginInitialized) return;
  if (ad_ && IsInterstitialAdLoaded()) {
    onAdCloseAction = std::move(onAdClosedAction);
    AN::Show(ad_);
  } else if (!ad_ && !isLoading) {
    LoadInterstitialAd(interstitialAdUnitId, flr_Value, onFailed_);
  }
}

void InterstitialAdManager::DestroyInterstitialAd() {
  Log(TAG + " DestroyInterstitialAd()::-" + interstitialAdUnitId);
  isShowingAd = false;
  shouldShowAfterLoading = false;
  onAdCloseAction = nullptr;
  Forget();
}

// ---------------------------------------------------------------- rewarded interstitial

RewardedInterAdManager::RewardedInterAdManager()
    : FullScreenAdManager(M::rewardedInterRefreshRate * 60),
      rewardedInterAdUnitId(M::rewardedInterstitialId) {
  Log(TAG + "(): Constt:: AdUnitId-" + rewardedInterAdUnitId);
}

RewardedInterAdManager::RewardedInterAdManager(std::string adUnitId)
    : FullScreenAdManager(M::rewardedInterRefreshRate * 60),
      rewardedInterAdUnitId(std::move(adUnitId)) {
  Log(TAG + " (adUnit): Constt:: AdUnitId-" + rewardedInterAdUnitId);
}

bool RewardedInterAdManager::IsRewardedInterAdAvailable() const { return !isLoading && Showable(); }

// Checks in the same order as the rewarded video's load: a usable ad or a running load ends the
// request before the unit, floor or callback is changed.
void RewardedInterAdManager::LoadRewardedInterAd(const std::string& adUnitId, int FLR,
                                                 std::function<void(int)> adFailedToLoad) {
  if (!M::adsPluginInitialized) return;
  if (!ad_) Log(TAG + ": LoadRewardedInterAd(): Creating New Rewarded Inter Ad....");
  if (IsRewardedInterAdAvailable()) {
    Log(TAG + " LoadRewardedInterAd(): Already Loaded");
    return;
  }
  if (isLoading) {
    Log(TAG + ": CreateRewardedInterAd(): Rewarded InterAd already in Loading State.....");
    return;
  }
  // Does nothing when no ad is held; otherwise it removes one that has expired or been used.
  // Unlike DestroyRewardedInterAd, it does not raise the generation.
  Forget();
  if (!adUnitId.empty()) rewardedInterAdUnitId = adUnitId;
  Log(TAG + " LoadRewardedInterAd(): Loading.....Adunit:- " + rewardedInterAdUnitId);
  flr_Value = FLR;
  if (FLR >= 0) onFailed_ = std::move(adFailedToLoad);
  StartLoad(AN::Format::RewardedInterstitial, rewardedInterAdUnitId);
  Log(TAG + ": CreateRewardedInterAd(): Loading.....");
}

void RewardedInterAdManager::OnLoadFailed(const std::string& error) {
  Log(TAG + ": rewarded interstitial ad failed to load an ad with error : " + error);
  ReportFloorFailure();
}

void RewardedInterAdManager::OnLoaded(AN::AdId ad) {
  Log(TAG + ": Rewarded interstitial ad loaded with response : " + AN::ResponseInfo(ad));
  isEarnedReward = false;
  auto weak = weak_from_this();
  AN::AdEvents ev;
  ev.opened = [] { M::shouldShowOpenAd = false; };
  ev.impression = [] { M::shouldShowOpenAd = false; };
  // As the rewarded video's, the close waits one frame so that a late reward still counts.
  ev.closed = [weak, ad] {
    auto self = weak.lock();
    if (!self) return;
    self->AfterClose(
        ad,
        [](RewardedInterAdManager& m) {
          auto cb = std::exchange(m.OnUserEarnedReward, nullptr);
          const bool earned = std::exchange(m.isEarnedReward, false);
          // interReward keeps the last reward granted, even when this ad gave none, so the
          // receiver must look at `earned` before using it.
          if (cb) cb(m.rewardedInterAdUnitId, m.interReward, earned);
        },
        &RewardedInterAdManager::DestroyRewardedInterAd);
  };
  ev.failedToShow = [weak](const AN::AdError& e) {
    Log(TAG + " RewardedOnAdFailedToShow(): Callback MSG - " + e.message);
    if (auto self = weak.lock()) {
      self->isLoading = false;
      self->isEarnedReward = false;
      self->LoadRewardedInterAd(self->rewardedInterAdUnitId, self->flr_Value, self->onFailed_);
    }
  };
  Keep(ad, std::move(ev), "rewardedInterstitial");
}

void RewardedInterAdManager::ShowRewardedInterAd(RewardedInterCloseAction onAdClosed) {
  if (!M::adsPluginInitialized || !IsRewardedInterAdAvailable()) return;
  // Reset before each show, so a reward can only count for the ad that granted it.
  isEarnedReward = false;
  OnUserEarnedReward = std::move(onAdClosed);
  auto weak = weak_from_this();
  AN::Show(ad_, [weak](const AN::Reward& r) {
    auto self = weak.lock();
    if (!self) return;
    self->interReward = Reward{r.type, r.amount};
    self->isEarnedReward = true;
    Log(TAG + " RewardedOnUserEarnedReward(): Type_" + r.type);
    Log(TAG + " RewardedOnUserEarnedReward: Amount_" + std::to_string(r.amount));
  });
}

void RewardedInterAdManager::DestroyRewardedInterAd() {
  // With no ad held, a running load is left alone and will still be answered.
  if (!ad_) return;
  isLoading = false;
  // Makes StartLoad's callback destroy the ad of a load requested before this point.
  ++gen_;
  Forget();
}

// ---------------------------------------------------------------- app-open

AppOpenAdManager& AppOpenAdManager::Instance() {
  // Created on first use, and as a shared_ptr because weak_from_this in the handlers needs a
  // shared owner.
  if (!instance_) instance_ = std::make_shared<AppOpenAdManager>();
  return *instance_;
}

// Once the manager is gone, its handlers find their weak pointer empty, and a load still under way
// has its ad destroyed on arrival.
void AppOpenAdManager::ResetInstance() { instance_.reset(); }

bool AppOpenAdManager::IsAdAvailable() const { return !isLoading && Showable(); }

// Returns true when the request was taken up, by an ad at hand, a running load or a new one. It
// returns false while an ad is showing, which leaves the stored callback alone, and for an empty
// unit, which clears it.
bool AppOpenAdManager::LoadAd(const std::string& adUnitID, bool ShowOnLoad,
                              std::function<void()> AppOpenStatusChange) {
  Log(TAG + ":- LoadAd()");
  if (isShowingAd) return false;
  onAppOpenStatusChange = nullptr;
  if (adUnitID.empty()) {
    Log(TAG + ":- LoadAd(): Ad Id could not be empty adunit= " + adUnitID + " =");
    return false;
  }
  openAdUnitId = adUnitID;
  if (ad_ || isLoading) {
    if (IsAdAvailable()) {
      Log(TAG + ":- LoadAd(): OpenAd alreadyavailable");
      // The status callback is kept before the ad shows, so its dismissal is heard.
      onAppOpenStatusChange = std::move(AppOpenStatusChange);
      if (ShowOnLoad) ShowOpenAdAfterLoad();
      return true;
    }
    if (isLoading) {
      // One load at a time: the running load answers this request too.
      M::shouldShowAppOpenOnLoad = ShowOnLoad;
      onAppOpenStatusChange = std::move(AppOpenStatusChange);
      LoadingOverlay(ShowOnLoad);
      return true;
    }
    DestroyOpenAd();
  }
  DebugLog::LogFormat("{0}:- CreateOpenAd(showonLoad: {1})", {TAG, Flag(ShowOnLoad)});
  M::shouldShowAppOpenOnLoad = ShowOnLoad;
  // Has to come after DestroyOpenAd above, which clears both the callback and the overlay.
  onAppOpenStatusChange = std::move(AppOpenStatusChange);
  if (ShowOnLoad) LoadingOverlay(true);
  StartLoad(AN::Format::AppOpen, openAdUnitId);
  return true;
}

// The status callback carries no result, so a failed load and a dismissed ad look alike to the
// caller: either way the wait is over.
void AppOpenAdManager::OnLoadFailed(const std::string& error) {
  Log(TAG + ":- HandleOpenAdLoadResponse() failed to load: " + error);
  LoadingOverlay(false);
  M::shouldShowAppOpenOnLoad = false;
  Status();
}

void AppOpenAdManager::OnLoaded(AN::AdId ad) {
  Log(TAG + ":- HandleOpenAdLoadResponse() Ad loaded");
  auto weak = weak_from_this();
  AN::AdEvents ev;
  ev.opened = [weak] {
    M::RestrictInterAdAfterOpenAd = MediationRemoteSettings::default_RestrictInterAdAfterOpenAd;
    if (auto self = weak.lock()) self->isShowingAd = true;
  };
  ev.impression = [] { M::shouldShowOpenAd = false; };
  ev.clicked = [] { Log(TAG + ":- OpenAd clicked"); };
  ev.closed = [weak] {
    Log(TAG + ":- HandleAdDidDismissFullScreenContent() Closed app open ad");
    M::shouldShowAppOpenOnLoad = false;
    M::shouldShowOpenAd = false;
    M::RestrictInterAdAfterOpenAd = MediationRemoteSettings::default_RestrictInterAdAfterOpenAd;
    LoadingOverlay(false);
    auto self = weak.lock();
    if (!self) return;
    // Status comes before DestroyOpenAd, because that clears the callback and the caller would not
    // hear of the dismissal.
    self->isShowingAd = false;
    self->Status();
    self->DestroyOpenAd();
  };
  ev.failedToShow = [weak](const AN::AdError& e) {
    Log(TAG + ":- HandleAdFailedToPresentFullScreenContent() " + e.message);
    LoadingOverlay(false);
    // A launch ad that cannot show ends the wait at once, as a dismissed one does.
    if (auto self = weak.lock()) {
      self->isShowingAd = false;
      self->Status();
    }
  };
  Keep(ad, std::move(ev), "appOpen");
  // The flag is used up here, so a later preload does not show itself. When the ad is shown, the
  // overlay stays until the closed or failedToShow handler takes it down.
  if (M::shouldShowAppOpenOnLoad) {
    M::shouldShowAppOpenOnLoad = false;
    ShowOpenAdAfterLoad();
  } else {
    LoadingOverlay(false);
  }
}

// Checks only that an ad is held, not its expiry: LoadAd has tested that already, and OnLoaded has
// just kept a fresh one. isShowingAd is set before the network's opened event arrives, so a second
// call in between is refused.
bool AppOpenAdManager::ShowOpenAdAfterLoad() {
  if (isShowingAd || !ad_) return false;
  isShowingAd = true;
  AN::Show(ad_);
  return true;
}

void AppOpenAdManager::Status() { RunOnce(onAppOpenStatusChange); }

// Gives up the wait, not the load: an ad that arrives later is kept without being shown and can
// serve the next LoadAd until it expires.
void AppOpenAdManager::CancelOpenAdAfterTimeOut() {
  M::shouldShowAppOpenOnLoad = false;
  onAppOpenStatusChange = nullptr;
  LoadingOverlay(false);
}

void AppOpenAdManager::DestroyOpenAd() {
  Log(TAG + ":- DestroyOpenAd()");
  // A load started under generation 3 is answered when gen_ is already 4, so its ad is destroyed
  // and no handler runs. That is why isLoading, the overlay and the callback must all be cleared
  // here.
  ++gen_;
  isLoading = false;
  Forget();
  LoadingOverlay(false);
  onAppOpenStatusChange = nullptr;
}

// ---------------------------------------------------------------- banner and rectangle

BannerAdManager::BannerAdManager(std::string id, AN::AdSize size, int position)
    : adUnitId(std::move(id)),
      adSize(std::move(size)),
      adPosition(position),
      TIMEOUT(M::bannerRefreshRate * 60) {
  Log(TAG + " Const:: AdUnitId:- " + adUnitId);
}

// ShowAd asks this, so an expired banner is replaced the next time it is to be shown.
bool BannerAdManager::ShouldRefreshBannerAd() const {
  bool expired = AdClock() > _expireTime;
  DebugLog::LogFormat("{0} IsExpiredBannerAd: {1}", {TAG, Flag(expired)});
  return expired;
}

// Replaces whatever view exists with a new one, whether or not the old one was still good; only a
// running load stops it. ShowAd therefore decides first whether a reload is needed.
void BannerAdManager::LoadBannerAd(int FLR, FailedAction adFailedToLoad) {
  Log(TAG + " LoadBannerAd:: AdUnitId-" + adUnitId);
  if (!M::adsPluginInitialized) return;
  if (isLoading) {
    Log(TAG + " LoadBannerAd:: already loading, AdUnitId-" + adUnitId);
    return;
  }
  if (adView) DestroyBannerAd();
  flr_Value = FLR;
  if (FLR >= 0) onAdFailedToLoadAction = std::move(adFailedToLoad);
  adView = AN::CreateBanner(adUnitId, adSize, adPosition);
  adHideDuringPause = adShouldHide = isShowingAd = isAdFailed = false;
  auto weak = weak_from_this();
  AN::BannerEvents ev;
  ev.loaded = [weak] {
    auto self = weak.lock();
    if (!self) return;
    Log(TAG + " BannerOnAdLoaded:: AdUnitId-" + self->adUnitId);
    self->isLoading = false;
    self->isShowingAd = true;
    self->isAdFailed = false;
    self->_expireTime = AdClock() + self->TIMEOUT;
    self->loadedAdSourceName = AN::BannerSourceName(self->adView);
    // HideAd was called while the banner was loading. A banner appears by itself once loaded, so
    // it has to be hidden again here.
    if (self->adShouldHide) {
      AN::HideBanner(self->adView);
      self->isShowingAd = false;
    }
    DebugLog::LogFormat("Ad Height: {0}, width: {1}",
                        {std::to_string(AN::BannerHeightPixels(self->adView)),
                         std::to_string(AN::BannerWidthPixels(self->adView))});
  };
  ev.loadFailed = [weak](const AN::AdError& e) {
    auto self = weak.lock();
    if (!self) return;
    Log(TAG + " BannerOnADFailedToLoad:: with error: " + e.message);
    self->isLoading = false;
    self->isAdFailed = true;
    // A hidden banner's failure is not reported. The callback is run from a copy, since it may
    // reload or destroy this manager's banner, and both replace the stored one.
    if (self->onAdFailedToLoadAction && !self->adShouldHide) {
      auto cb = self->onAdFailedToLoadAction;
      cb(self->flr_Value, self);
    }
  };
  ev.paid = [weak](const AN::AdValue& v) {
    auto self = weak.lock();
    if (!self) return;
    Log(TAG + " BannerOnPaidEvent:: AdUnitId-" + self->adUnitId);
    Log(TAG + " " +
        DebugLog::Format("BannerOnPaidEvent {0} {1}.",
                         {std::to_string(v.valueMicros), v.currencyCode}));
    // The size's text serves as the ad type, which lets listeners tell apart the shapes this one
    // class handles.
    RaiseRevenue(v, self->loadedAdSourceName, self->adUnitId, self->adSize.text);
  };
  ev.impression = [weak] {
    if (auto self = weak.lock()) self->isShowingAd = !self->adShouldHide;
  };
  ev.opened = [] { M::shouldShowOpenAd = false; };
  ev.clicked = [] { M::shouldShowOpenAd = false; };
  ev.closed = [] { Log(TAG + " Banner closed"); };
  // Handlers and isLoading are set before the load starts, so even an answer given during the
  // LoadBanner call is heard and is not overwritten afterwards.
  AN::SetBannerEvents(adView, std::move(ev));
  isLoading = true;
  AN::LoadBanner(adView);
}

void BannerAdManager::ShowAd() {
  Log(TAG + " ShowAd:: AdUnitId-" + adUnitId);
  if (!M::adsPluginInitialized) return;
  // Both flags are cleared ahead of the loading check, so a load that is running leaves its banner
  // visible when it finishes.
  adHideDuringPause = false;
  adShouldHide = false;
  if (isLoading) {
    // Shows itself when it loads; a load that runs is not started again.
    if (adView) AN::ShowBanner(adView);
    return;
  }
  const bool refresh = ShouldRefreshBannerAd();
  DebugLog::LogFormat("{0} ShowAd:: banneAd-{1}-IsFailedBanner{2}-shouldrefreshBannerAd{3}",
                      {TAG, adUnitId, Flag(isAdFailed), Flag(refresh)});
  if (!adView || isAdFailed || refresh) {
    // Copied because LoadBannerAd destroys the old view and clears the stored callback with it;
    // the copy is stored again when the floor is not negative.
    auto cb = onAdFailedToLoadAction;
    LoadBannerAd(flr_Value, std::move(cb));
    return;
  }
  AN::ShowBanner(adView);
  isShowingAd = true;
}

void BannerAdManager::HideAd() {
  Log(TAG + " HideAd:: AdUnitId-" + adUnitId);
  // Set even when the view is still loading, so the loaded handler knows to hide it.
  adShouldHide = true;
  if (adView) AN::HideBanner(adView);
  isShowingAd = false;
}

// Hides the banner for a pause and brings back only what the pause itself hid. A banner still
// loading has both isShowingAd and adShouldHide false, so it is hidden and shown again on resume;
// one the game had hidden has adShouldHide true and stays hidden.
void BannerAdManager::ManageBannerAdOnAppPause(bool paused) {
  if (!M::adsPluginInitialized) return;
  DebugLog::LogFormat("{0} ManageBannerAdOnAppPause: {1} : AdUnitId-{2}",
                      {TAG, Flag(paused), adUnitId});
  if (paused) {
    if (isShowingAd || !adShouldHide) {
      adHideDuringPause = true;
      HideAd();
    }
  } else if (adHideDuringPause) {
    adHideDuringPause = false;
    // Goes through the normal path, so a banner that expired or failed during the pause is loaded
    // anew.
    ShowAd();
  }
}

void BannerAdManager::DestroyBannerAd() {
  onAdFailedToLoadAction = nullptr;
  adHideDuringPause = adShouldHide = isShowingAd = isAdFailed = false;
  isLoading = false;
  if (adView) {
    // With its handlers gone, a load in progress can no longer report back, which is why isLoading
    // is cleared by hand above.
    AN::SetBannerEvents(adView, {});
    AN::DestroyBanner(adView);
    adView = 0;
  }
  Log(TAG + " DestroyBannerAd:: AdUnitId-" + adUnitId);
}

void BannerAdManager::SetBannerAdPosition(int position) {
  // Without a view the new position is ignored and not remembered. Otherwise it is kept in
  // adPosition too, so the view created by the next load appears in the same place.
  if (!adView) return;
  adPosition = position;
  AN::SetBannerPosition(adView, position);
  Log(TAG + " SetBannerAdPosition:: AdUnitId-" + adUnitId);
}

int BannerAdManager::GetBannerAdPosition() const {
  Log(TAG + " GetBannerAdPosition:: AdUnitId-" + adUnitId);
  return adPosition;
}

}  // namespace ads
