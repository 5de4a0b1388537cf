/*
 * Drives the mediation SDK for banners, MRECs, interstitials, rewarded videos and app-open ads,
 * and turns its events into retries, callbacks and revenue reports. A start leads to one init
 * callback, from the SDK's event or from a timer. Each format subscribes its handlers once, on
 * first use; an interstitial or rewarded video that closes or fails to display then asks for the
 * next one. Handlers hold handles or weak pointers, so an event that outlives its object skips
 * that object's state. App-open ads have a manager of their own, which also switches the facade's
 * loading screen and shares the flags in MediationSettings with the other formats.
 */
#include "ads/MaxAdsPlugin.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManagers.h"
#include "ads/AdsPlugin.h"
#include "ads/DebugLog.h"
#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "platform/ad_mediation.h"
#include "platform/analytics.h"
#include "platform/application.h"

namespace ads {

namespace AM = eng::AdMediation;
using M = MediationSettings;

namespace {

void Log(const std::string& s) { DebugLog::Log(s); }

MaxAdInfo Info(const AM::AdInfo& i) {
  return {i.networkName, i.adUnitIdentifier, i.adFormat, i.revenue};
}

std::string Text(const AM::AdInfo& i) { return i.adUnitIdentifier + " " + i.networkName; }

// Doubles with each attempt up to a cap: attempt 1 gives 2, attempt 3 gives 8, and 6, 7 or 50 give
// 64.
float RetryDelay(int attempt) { return static_cast<float>(std::pow(2.0, std::min(6, attempt))); }

void LoadingOverlay(bool on) {
  if (AdsPlugin* p = AdsPlugin::Existing()) p->ShowLoadingScreen(on);
}

// The log lines of a view's events, banner or MREC.
struct ViewTexts {
  const char *loaded, *loadFailed, *clicked, *expanded, *collapsed;
};
constexpr ViewTexts kBannerTexts{
    "MaxAdsPlugin: OnBannerAdLoadedEvent  ", "MaxAdsPlugin: OnBannerAdLoadFailedEvent  ",
    "MaxAdsPlugin: OnBannerAdClickedEvent  ", "MaxAdsPlugin: OnBannerAdExpandedEvent  ",
    "MaxAdsPlugin: OnBannerAdCollapsedEvent  "};
constexpr ViewTexts kMrecTexts{
    "MaxAdsPlugin: OnMrecAdLoadedEvent  ", "MaxAdsPlugin: OnMrecAdLoadFailedEvent  ",
    "MaxAdsPlugin: OnMrecAdClickedEvent  ", "MaxAdsPlugin: OnMrecAdExpandedEvent  ",
    "MaxAdsPlugin: OnMrecAdCollapsedEvent  "};

// A view's events: logs and revenue.
AM::Events ViewEvents(const ViewTexts& t) {
  AM::Events ev;
  ev.loaded = [t](const std::string& unit, const AM::AdInfo&) { Log(t.loaded + unit); };
  ev.loadFailed = [t](const std::string&, const AM::ErrorInfo& e) {
    Log(t.loadFailed + e.message);
  };
  ev.clicked = [t](const std::string&, const AM::AdInfo& i) {
    M::shouldShowOpenAd = false;
    Log(t.clicked + Text(i));
  };
  ev.expanded = [t](const std::string&, const AM::AdInfo& i) { Log(t.expanded + Text(i)); };
  ev.collapsed = [t](const std::string&, const AM::AdInfo& i) { Log(t.collapsed + Text(i)); };
  ev.revenuePaid = [](const std::string&, const AM::AdInfo& i) { MaxAdsPlugin::Revenue(Info(i)); };
  return ev;
}

// The log lines of a full-screen format's shared events.
struct FullScreenTexts {
  const char *loaded, *loadFailed, *displayed, *clicked;
};
constexpr FullScreenTexts kInterstitialTexts{
    "MaxAdsPlugin: OnInterstitialLoadedEvent  ", "MaxAdsPlugin: OnInterstitialLoadFailedEvent  ",
    "MaxAdsPlugin: OnInterstitialDisplayedEvent  ", "MaxAdsPlugin: OnInterstitialClickedEvent  "};
constexpr FullScreenTexts kRewardedTexts{
    "MaxAdsPlugin: OnRewardedAdLoadedEvent  ", "MaxAdsPlugin: OnRewardedAdLoadFailedEvent  ",
    "MaxAdsPlugin: OnRewardedAdDisplayedEvent  ", "MaxAdsPlugin: OnRewardedAdClickedEvent  "};

// What both full-screen formats hear alike: a fill resets the format's retry count, a
// failed load asks again after 2, 4, 8 ... 64 s of game time (the timed call `loadName`),
// a display clears the resume flag, and revenue reaches the facade.
AM::Events FullScreenEvents(eng::Handle<MaxAdsPlugin> self, const FullScreenTexts& t,
                            int MaxAdsPlugin::*retry, const char* loadName,
                            void (MaxAdsPlugin::*load)()) {
  // The member pointers let one set of handlers serve both formats: `retry` picks the counter and
  // `load` the method, so failed interstitials do not lengthen the wait of rewarded videos.
  AM::Events ev;
  ev.loaded = [self, t, retry](const std::string&, const AM::AdInfo& i) {
    Log(t.loaded + Text(i));
    if (auto* p = self.get()) p->*retry = 0;
  };
  ev.loadFailed = [self, t, retry, loadName, load](const std::string&, const AM::ErrorInfo& e) {
    Log(t.loadFailed + e.message);
    auto* p = self.get();
    if (!p) return;
    // Raised before the delay is worked out, so the first failure waits 2 s, not 1. A second in a
    // row waits 4 s; a fill in between sets the count to 0, and the next failure waits 2 s again.
    ++(p->*retry);
    p->Invoke(loadName, RetryDelay(p->*retry), [p, load] { (p->*load)(); });
  };
  ev.displayed = [t](const std::string&, const AM::AdInfo& i) {
    M::shouldShowOpenAd = false;
    Log(t.displayed + Text(i));
  };
  ev.clicked = [t](const std::string&, const AM::AdInfo& i) { Log(t.clicked + Text(i)); };
  ev.revenuePaid = [](const std::string&, const AM::AdInfo& i) { MaxAdsPlugin::Revenue(Info(i)); };
  return ev;
}

}  // namespace

// Static, so that handlers without a MaxAdsPlugin handle can report too, as the view and app-open
// ones do. A payment that arrives with no facade or no listener is dropped, not queued.
void MaxAdsPlugin::Revenue(const MaxAdInfo& info) {
  if (AdsPlugin* p = AdsPlugin::Existing(); p && !p->MaxRevenueEvent.empty())
    p->MaxRevenueEvent.Invoke(info);
}

void MaxAdsPlugin::Awake() {
  if (!instance.get()) instance = handle<MaxAdsPlugin>();
}

// Asks the SDK, not onceinitsuccessful. The two can differ after a start that the timer ended: the
// init callback has run, yet the loads and shows below return early until the SDK is ready.
bool MaxAdsPlugin::IsInitialized() const { return AM::IsInitialized(); }

// ---------------------------------------------------------------- start

void MaxAdsPlugin::InitMax(std::function<void()> onPluginInit) {
  Log("MaxAdsPlugin: init called  ");
  eng::Analytics::DesignEvent("AdsPlugin:MaxAds:initCalled");
  onPluginInittt = std::move(onPluginInit);
  if (!initSubscribed_) {
    // Subscribed once, however often the start is asked for.
    initSubscribed_ = true;
    auto self = handle<MaxAdsPlugin>();
    AM::SubscribeInitialized([self] {
      Log("MaxAdsPlugin: Initiliazed plugin succesfull");
      eng::Analytics::DesignEvent("AdsPlugin:MaxAds:initSuccess");
      if (auto* p = self.get()) p->callcallback();
    });
  }
  M::LoadBuiltInKey();
  AM::SetSdkKey(M::Max_Sdk_Key);
  AM::Initialize({M::Max_AppOpenAdUnitId, M::Max_adUnitId_Interstitial, M::Max_adUnitId_Rewarded,
                  M::Max_rectAdUnitId, M::Max_bannerAdUnitId});
  Invoke("callcallback", 5.f, [this] { callcallback(); });
}

// Reached from the SDK's event and from the 5 s timer; the first to come wins. If the SDK answers
// after 2 s, the timer is cancelled. If it answers after 8 s, the callback ran at 5 s and the flag
// stops a second run.
void MaxAdsPlugin::callcallback() {
  if (onceinitsuccessful) return;
  onceinitsuccessful = true;
  CancelInvoke("callcallback");
  if (auto cb = onPluginInittt) {
    Log("MaxAdsPlugin:  init callback");
    cb();
  }
}

void MaxAdsPlugin::LaunchTestSuit() { AM::ShowMediationDebugger(); }

// ---------------------------------------------------------------- banner and MREC

void MaxAdsPlugin::CreateBanner() {
  if (!IsInitialized()) return;
  // Creation and subscription have separate flags. DestroyBanner clears isBannerInitlize, so the
  // next call creates a new banner, while bannerSubscribed_ stays set, so its events are not
  // handled twice. With a banner in place the call only shows it.
  if (!isBannerInitlize) {
    isBannerInitlize = true;
    AM::CreateBanner(M::Max_bannerAdUnitId, M::Max_bannerPosition);
    AM::SetBannerBackgroundColor(M::Max_bannerAdUnitId, eng::Color::Black());
    if (MediationRemoteSettings::default_EnableMaxAdaptive)
      AM::SetBannerExtraParameter(M::Max_bannerAdUnitId, "adaptive_banner", "true");
    if (!bannerSubscribed_) {
      bannerSubscribed_ = true;
      AM::Subscribe(AM::Format::Banner, ViewEvents(kBannerTexts));
    }
  }
  AM::ShowBanner(M::Max_bannerAdUnitId);
}

void MaxAdsPlugin::hideBanner() {
  if (isBannerInitlize) AM::HideBanner(M::Max_bannerAdUnitId);
}

void MaxAdsPlugin::DestroyBanner() {
  if (!isBannerInitlize) return;
  AM::DestroyBanner(M::Max_bannerAdUnitId);
  isBannerInitlize = false;
}

void MaxAdsPlugin::createRectBanner() {
  if (!IsInitialized()) return;
  if (!isMrecInit) {
    isMrecInit = true;
    // Subscribed ahead of CreateMRec, so the first load event is heard, and kept across
    // DestroyRectBanner, so a later MREC does not report its revenue twice.
    if (!mrecSubscribed_) {
      mrecSubscribed_ = true;
      AM::Subscribe(AM::Format::Mrec, ViewEvents(kMrecTexts));
    }
  }
  AM::CreateMRec(M::Max_rectAdUnitId, M::Max_rectbannerPosition);
}

void MaxAdsPlugin::ShowRectBanner() {
  if (IsInitialized()) AM::ShowMRec(M::Max_rectAdUnitId);
}

void MaxAdsPlugin::HideRectBanner() {
  if (isMrecInit) AM::HideMRec(M::Max_rectAdUnitId);
}

void MaxAdsPlugin::DestroyRectBanner() {
  if (!isMrecInit) return;
  AM::DestroyMRec(M::Max_rectAdUnitId);
  isMrecInit = false;
}

// ---------------------------------------------------------------- interstitial

void MaxAdsPlugin::RegisterInterstitialEvents() {
  if (isInterstitialInit) return;
  isInterstitialInit = true;
  auto self = handle<MaxAdsPlugin>();
  AM::Events ev = FullScreenEvents(self, kInterstitialTexts, &MaxAdsPlugin::retryAttempt,
                                   "LoadInterstitialAd", &MaxAdsPlugin::LoadInterstitialAd);
  ev.hidden = [self](const std::string& unit, const AM::AdInfo& i) {
    Log("MaxAdsPlugin: OnInterstitialHiddenEvent  " + Text(i));
    M::shouldShowOpenAd = false;
    auto* p = self.get();
    if (!p) return;
    // A copy is called, so the function stays alive while it runs even if it starts a show that
    // replaces the stored one.
    if (auto cb = p->onInterAdDissmissEvent) cb(unit);
    p->LoadInterstitialAd();
  };
  ev.displayFailed = [self](const std::string&, const AM::ErrorInfo&, const AM::AdInfo& i) {
    Log("MaxAdsPlugin: OnInterstitialAdFailedToDisplayEvent  " + Text(i));
    if (auto* p = self.get()) p->LoadInterstitialAd();
  };
  AM::Subscribe(AM::Format::Interstitial, std::move(ev));
}

void MaxAdsPlugin::LoadInterstitialAd() {
  if (!IsInitialized()) return;
  RegisterInterstitialEvents();
  if (!AM::IsInterstitialReady(M::Max_adUnitId_Interstitial))
    AM::LoadInterstitial(M::Max_adUnitId_Interstitial);
}

bool MaxAdsPlugin::IsInterstitialReady() const {
  return IsInitialized() && AM::IsInterstitialReady(M::Max_adUnitId_Interstitial);
}

// Unlike IsInterstitialReady, this check has a side effect: a miss starts a load, so asking again
// later can succeed.
bool MaxAdsPlugin::isInterstitialAvaiable() {
  Log("MaxAdsPlugin: IsInterstitialAdAvailable()");
  if (!IsInitialized()) return false;
  if (IsInterstitialReady()) {
    Log("MaxAdsPlugin: IsInterstitialAdAvailable(): ....Interstitial Ad Available..");
    return true;
  }
  LoadInterstitialAd();
  Log("MaxAdsPlugin: IsInterstitialAvailable_Interstitial is NULL...- " +
      M::Max_adUnitId_Interstitial);
  return false;
}

void MaxAdsPlugin::ShowInterstitial(std::function<void(const std::string&)> onInterAdDismiss) {
  eng::Log::Info("#show interstitial max");
  if (!IsInitialized()) return;
  // Without a ready ad the call only starts a load: the callback is not stored, and the ad that
  // arrives is not shown by itself.
  if (!IsInterstitialReady()) {
    LoadInterstitialAd();
    return;
  }
  onInterAdDissmissEvent = std::move(onInterAdDismiss);
  AM::ShowInterstitial(M::Max_adUnitId_Interstitial);
}

// ---------------------------------------------------------------- rewarded video

void MaxAdsPlugin::RegisterRewardedEvents() {
  if (isRwdInit) return;
  isRwdInit = true;
  auto self = handle<MaxAdsPlugin>();
  AM::Events ev = FullScreenEvents(self, kRewardedTexts, &MaxAdsPlugin::retryAttempt_rewarded,
                                   "LoadRewardedAd", &MaxAdsPlugin::LoadRewardedAd);
  ev.receivedReward = [self](const std::string&, const AM::Reward&, const AM::AdInfo& i) {
    Log("MaxAdsPlugin: OnRewardedAdReceivedRewardEvent  " + Text(i));
    Log("RV OnRewardedAdReceivedRewardEvent");
    // Only raises a flag for Update. The hidden handler touches neither the flag nor the callback,
    // so the reward is paid whether it comes before or after the close.
    if (auto* p = self.get()) p->canGivereward = true;
  };
  ev.hidden = [self](const std::string&, const AM::AdInfo& i) {
    Log("MaxAdsPlugin: OnRewardedAdHiddenEvent  " + Text(i));
    M::canShowAlternativeAds = false;
    M::shouldShowOpenAd = false;
    if (auto* p = self.get()) p->LoadRewardedAd();
  };
  ev.displayFailed = [self](const std::string&, const AM::ErrorInfo& e, const AM::AdInfo&) {
    Log("MaxAdsPlugin: OnRewardedAdFailedToDisplayEvent  " + e.message);
    auto* p = self.get();
    if (!p) return;
    // The caller hears that no video was watched.
    auto cb = std::move(p->onRewardedAdRewardAction);
    p->onRewardedAdRewardAction = nullptr;
    p->LoadRewardedAd();
    if (cb) cb("", false);
  };
  AM::Subscribe(AM::Format::Rewarded, std::move(ev));
}

void MaxAdsPlugin::LoadRewardedAd() {
  if (!IsInitialized()) return;
  RegisterRewardedEvents();
  if (!AM::IsRewardedAdReady(M::Max_adUnitId_Rewarded))
    AM::LoadRewardedAd(M::Max_adUnitId_Rewarded);
}

bool MaxAdsPlugin::isrewardedVideoAvailabel() const {
  return IsInitialized() && AM::IsRewardedAdReady(M::Max_adUnitId_Rewarded);
}

void MaxAdsPlugin::ShowRrewardedVideo(RewardedCloseAction onRewardedAdCloseAction) {
  if (!IsInitialized()) return;
  const bool ready = isrewardedVideoAvailabel();
  DebugLog::LogFormat("AdsPlugin: ShowRewardedAd(): IsRewardedAdReady- {0}", {Flag(ready)});
  // The handlers are in place before any load, so a fill that comes later is heard.
  RegisterRewardedEvents();
  if (!ready) {
    AM::LoadRewardedAd(M::Max_adUnitId_Rewarded);
    return;
  }
  onRewardedAdRewardAction = std::move(onRewardedAdCloseAction);
  // A flag left from an earlier show must not pay this show's callback at the next Update.
  canGivereward = false;
  AM::ShowRewardedAd(M::Max_adUnitId_Rewarded);
}

// The reward is handed over on the frame after the SDK granted it, once per show: the
// callback is dropped when it has run, so a second reward event pays nothing.
void MaxAdsPlugin::Update() {
  if (!canGivereward) return;
  Log("RV Update give reward");
  canGivereward = false;
  auto cb = std::move(onRewardedAdRewardAction);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. That happens
  // before cb runs, because cb may start another show that stores its own action here.
  onRewardedAdRewardAction = nullptr;
  if (!cb) return;
  Log("RV Update give reward onRewardedAdRewardAction !=null");
  cb("", true);
  // Comes after the callback, and only when there was one: a reward without a callback returns
  // above and leaves the cool-downs alone.
  if (AdsPlugin* p = AdsPlugin::Existing()) p->ResetInterAdCoolTime();
}

// ---------------------------------------------------------------- app-open

MaxAppOpenAdManager& MaxAppOpenAdManager::Instance() {
  // The object must be owned by a shared_ptr, because Register takes weak_from_this, which would
  // otherwise be empty.
  if (!instance_) instance_ = std::make_shared<MaxAppOpenAdManager>();
  return *instance_;
}

void MaxAppOpenAdManager::ResetInstance() { instance_.reset(); }

bool MaxAppOpenAdManager::IsAdAvailable() const {
  return !isLoading && AM::IsAppOpenAdReady(M::Max_AppOpenAdUnitId) && AdClock() < _expireTime;
}

void MaxAppOpenAdManager::Register() {
  if (isInitlized) return;
  isInitlized = true;
  // Weak, so that the SDK's handlers do not keep the manager alive after ResetInstance. The loaded
  // and loadFailed handlers then do nothing, while hidden still clears the shared flags and the
  // loading screen.
  std::weak_ptr<MaxAppOpenAdManager> weak = weak_from_this();
  AM::Events ev;
  ev.hidden = [weak](const std::string&, const AM::AdInfo&) {
    eng::Log::Info(TAG + ":- HandleAdDidDismissFullScreenContent() Closed app open ad");
    M::shouldShowAppOpenOnLoad = false;
    M::shouldShowOpenAd = false;
    M::RestrictInterAdAfterOpenAd = MediationRemoteSettings::default_RestrictInterAdAfterOpenAd;
    if (auto self = weak.lock()) {
      self->isShowingAd = false;
      self->Status();
    }
    LoadingOverlay(false);
  };
  ev.loaded = [weak](const std::string&, const AM::AdInfo&) {
    auto self = weak.lock();
    if (!self) return;
    self->isLoading = false;
    eng::Log::Info(TAG + ":- HandleOpenAdLoadResponse() Ad loaded");
    // In seconds on the ad clock: an ad loaded at 100 counts as available until 14500.
    self->_expireTime = AdClock() + 4 * 3600;
    if (M::shouldShowAppOpenOnLoad) {
      // Used up before the show, so one request shows one ad. The loading screen stays on in this
      // branch until hidden or displayFailed turns it off.
      M::shouldShowAppOpenOnLoad = false;
      self->ShowOpenAdAfterLoad();
    } else {
      LoadingOverlay(false);
    }
  };
  ev.loadFailed = [weak](const std::string&, const AM::ErrorInfo& e) {
    auto self = weak.lock();
    if (!self) return;
    self->isLoading = false;
    eng::Log::Info(TAG + ":- HandleOpenAdLoadResponse() failed: " + e.message);
    LoadingOverlay(false);
    M::shouldShowAppOpenOnLoad = false;
    self->Status();
  };
  ev.displayFailed = [weak](const std::string&, const AM::ErrorInfo& e, const AM::AdInfo&) {
    eng::Log::Info(TAG + ":- HandleAdFailedToPresentFullScreenContent() " + e.message);
    if (auto self = weak.lock()) self->isShowingAd = false;
    LoadingOverlay(false);
  };
  ev.revenuePaid = [](const std::string&, const AM::AdInfo& i) { MaxAdsPlugin::Revenue(Info(i)); };
  AM::Subscribe(AM::Format::AppOpen, std::move(ev));
}

// Returns false, leaving an earlier caller's callback in place, when an ad is on screen or the
// unit id is empty. True means that an ad was ready or a load was asked for, not that one was
// shown.
bool MaxAppOpenAdManager::LoadAd(bool ShowOnLoad, std::function<void()> AppOpenStatusChange) {
  eng::Log::Info(TAG + ":- LoadAd()");
  if (isShowingAd) return false;
  Register();
  if (M::Max_AppOpenAdUnitId.empty()) {
    eng::Log::Info(TAG + ":- LoadAd(): Ad Id could not be empty adunit= " + M::Max_AppOpenAdUnitId +
                   " =");
    return false;
  }
  onAppOpenStatusChange = nullptr;
  if (IsAdAvailable()) {
    eng::Log::Info(TAG + ":- LoadAd(): OpenAd alreadyavailable");
    // Kept before the show, so that the dismissal of this ad is heard.
    onAppOpenStatusChange = std::move(AppOpenStatusChange);
    if (ShowOnLoad) ShowOpenAdAfterLoad();
    return true;
  }
  eng::Log::Info(DebugLog::Format("{0}:- CreateOpenAd(showonLoad: {1})", {TAG, Flag(ShowOnLoad)}));
  M::shouldShowAppOpenOnLoad = ShowOnLoad;
  LoadingOverlay(ShowOnLoad);
  onAppOpenStatusChange = std::move(AppOpenStatusChange);
  AM::LoadAppOpenAd(M::Max_AppOpenAdUnitId);
  isLoading = true;
  return true;
}

bool MaxAppOpenAdManager::ShowOpenAdAfterLoad() {
  eng::Log::Info(TAG + ":- ShowOpenAdAfterLoad()");
  if (isShowingAd) return false;
  // Until hidden or displayFailed clears this, LoadAd and a second show are turned away. Readiness
  // is not tested here: LoadAd checks it first, and the loaded handler runs on a fresh fill.
  isShowingAd = true;
  AM::ShowAppOpenAd(M::Max_AppOpenAdUnitId);
  return true;
}

void MaxAppOpenAdManager::Status() { RunOnce(onAppOpenStatusChange); }

// The load itself goes on. A fill that comes later finds the flag off, so it is not shown but kept
// with its expiry time, and a later LoadAd can use it. The waiting callback is dropped without
// being called.
void MaxAppOpenAdManager::CancelOpenAdAfterTimeOut() {
  M::shouldShowAppOpenOnLoad = false;
  LoadingOverlay(false);
  onAppOpenStatusChange = nullptr;
}

}  // namespace ads
