/*
 * Routes ad requests from game code to one of two networks, picked by the per-format choice in
 * MediationSettings, and on several paths falls back to the other network when the chosen one
 * cannot serve. Start-up is a chain: the ad network starts first, its callback starts the
 * mediation SDK, that callback raises onPluginInitialized, and the launch ad is then tried before
 * the first regular loads and the move to the menu scene. The network objects are looked up when
 * needed rather than cached, and may be absent. Interstitial shows share cool-down times that
 * restart when an ad closes.
 */
#include "ads/AdsPlugin.h"

#include "ads/AdManagers.h"
#include "ads/AdmobMediationWrapper.h"
#include "ads/DebugLog.h"
#include "ads/MaxAdsPlugin.h"
#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "ads/TestAdScreen.h"
#include "platform/ad_network.h"
#include "platform/application.h"
#include "platform/scene.h"

namespace ads {

using M = MediationSettings;
using R = MediationRemoteSettings;
using Type = AdsMedaitionType;

namespace {
void Log(const std::string& s) { DebugLog::Log(s); }

// Shows on the `preferred` network when it has an ad, else on the other one when it has.
// The ad network's readiness is asked only where it matters (the question may start a
// load).
template <class AdmobHas, class ShowMax, class ShowAdmob>
void ShowOnPreferred(Type preferred, bool maxHas, AdmobHas admobHas, ShowMax showMax,
                     ShowAdmob showAdmob) {
  // At most one of the two show callables runs, so callers may move the same close action into
  // both. With Max preferred and maxHas true, admobHas is not called at all.
  if (preferred == Type::Max) {
    if (maxHas)
      showMax();
    else if (admobHas())
      showAdmob();
  } else if (preferred == Type::Admob) {
    if (admobHas())
      showAdmob();
    else if (maxHas)
      showMax();
  }
}
}  // namespace

// Runs exactly one of the two callables, or none. Max chosen but not initialized falls through to
// the ad network; Admob chosen does not fall back to Max. The template is defined in this source
// file, so its uses have to stay here too.
template <class OnMax, class OnAdmob>
void AdsPlugin::LoadOn(Type network, OnMax onMax, OnAdmob onAdmob) const {
  if (network != Type::Max && network != Type::Admob) return;
  if (network == Type::Max && MaxReady())
    onMax(*Max());
  else if (auto* w = Wrapper())
    onAdmob(*w);
}

void AdsPlugin::Awake() {
  // Read before InitialiseSingleton, which can change the registered instance; afterwards a first
  // start could not be told from a duplicate object waking up.
  const bool fresh = !m_Instance.get();
  if (!InitialiseSingleton()) return;
  if (fresh) {
    // A new ad layer starts from the start flags (in the game this is the process start).
    M::ResetRuntimeFlags();
    AppOpenAdManager::ResetInstance();
    MaxAppOpenAdManager::ResetInstance();
  }
  // ShowNoVideoMessage looks this component up on the same object and stays silent without it.
  if (!gameObject().GetComponent<TestAdScreen>()) gameObject().AddComponent<TestAdScreen>();
}

AdmobMediationWrapper* AdsPlugin::Wrapper() const { return AdmobMediationWrapper::Instance(); }
MaxAdsPlugin* AdsPlugin::Max() const { return MaxAdsPlugin::instance.get(); }
// Max() can exist before its SDK is up, so code that loads or asks for ads tests this rather than
// the bare pointer.
bool AdsPlugin::MaxReady() const { return Max() && Max()->IsInitialized(); }

void AdsPlugin::ShowLoadingScreen(bool on) {
  if (auto* o = LoadingScreen.get()) o->SetActive(on);
}

void AdsPlugin::ShowNoVideoMessage() {
  if (auto* screen = gameObject().GetComponent<TestAdScreen>()) screen->ShowNoVideoMessage();
}

// ---------------------------------------------------------------- start

void AdsPlugin::InitiliazePlugin() {
  if (initCalled_) return;  // once per process
  initCalled_ = true;
  Log("InitiliazePlugin ");
  auto self = handle<AdsPlugin>();
  // Subscribed before the start coroutine runs, so the event raised at the end of the chain finds
  // its listener. The handle, unlike a raw this, lets a late event find the plugin gone and do
  // nothing.
  launchHandler_ = onPluginInitialized.Add([self] {
    if (auto* p = self.get()) p->LoadOpenAdOnAppLaunch();
  });
  StartCoroutine(AdmobStart());
}

eng::Routine AdsPlugin::AdmobStart() {
  co_await eng::WaitForSeconds(0.1f);
  AdmobMediationWrapper* w = Wrapper();
  if (!w) w = &gameObject().AddComponent<AdmobMediationWrapper>();
  w->LoadingScreen = LoadingScreen;
  co_await eng::EndOfFrame();
  // Looked up again instead of reusing w: the object may have been destroyed while the coroutine
  // was suspended, which would leave w dangling.
  if (AdmobMediationWrapper* wr = Wrapper()) {
    auto self = handle<AdsPlugin>();
    wr->InitiliazePlugin([self] {
      if (auto* p = self.get()) p->InitMaxAfterAdmob();
    });
  }
}

// Runs from the ad network's init callback, which is what keeps the two SDK starts in sequence.
void AdsPlugin::InitMaxAfterAdmob() { StartCoroutine(MaxStart()); }

eng::Routine AdsPlugin::MaxStart() {
  MaxAdsPlugin* m = Max();
  if (!m) m = &gameObject().AddComponent<MaxAdsPlugin>();
  m->LoadingScreen = LoadingScreen;
  co_await eng::WaitForSeconds(0.1f);
  // Fetched anew after the wait for the same reason as in AdmobStart. onPluginInitialized is
  // raised only from InitMax's callback, so the launch steps wait for both SDKs to report back.
  if (MaxAdsPlugin* mx = Max()) {
    auto self = handle<AdsPlugin>();
    mx->InitMax([self] {
      if (auto* p = self.get()) p->onPluginInitialized.Invoke();
    });
  }
}

void AdsPlugin::LoadOpenAdOnAppLaunch() {
  Log("AdsPlugin: LoadAppOpenOnLaunch");
  // One-shot: a second onPluginInitialized must not run the launch sequence again.
  onPluginInitialized.Remove(launchHandler_);
  auto self = handle<AdsPlugin>();
  // Added before any LoadAd call, so a status reported during that call is already heard.
  startHandler_ = onAppOpenStatusChanged.Add([self] {
    if (auto* p = self.get()) p->LoadAdsOnAppStart();
  });
  // The launch ad belongs to the launch: a run that has already left the consent scene
  // (a developer or a script starting elsewhere) goes on without it.
  if (!M::enableOpenAd || !M::enableOpenAdOnLaunch ||
      eng::SceneManager::activeScene().name != kConsentScene) {
    LoadAdsOnAppStart();
    return;
  }
  if (!M::hasShownAppOpenAdonLaunch) {
    // Set before the load is tried, so a failed attempt also counts. When the flag is already set,
    // no ad is requested and only the timer below is started.
    M::hasShownAppOpenAdonLaunch = true;
    auto status = [self] {
      if (auto* p = self.get()) p->onAppOpenStatusChanged.Invoke();
    };
    bool asked;
    if (M::MedationForAppOpen == Type::Max && MaxReady()) {
      Log("AdsPlugin: LoadAppOpenOnLaunchL Loading MAX OpenAd");
      asked = MaxAppOpenAdManager::Instance().LoadAd(true, status);
    } else {
      // The status callback goes to this network too: a launch ad that fails or is
      // dismissed moves the game on at once.
      Log("AdsPlugin: LoadAppOpenOnLaunch: Loading Admob OpenAd");
      asked = AppOpenAdManager::Instance().LoadAd(M::launchAppOpenAdId, true, status);
    }
    // False from LoadAd is taken as no request made, so the game goes on at once instead of
    // sitting out the wait time.
    if (!asked) {
      LoadAdsOnAppStart();
      return;
    }
  }
  // The upper limit on waiting for the launch ad. The string is the key that CancelInvoke uses in
  // LoadAdsOnAppStart, so the two must match. If the status callback already ran inside LoadAd,
  // this timer still starts, and movedOn_ makes its call harmless.
  Invoke("LoadAdsOnAppStart", R::defalut_OpenAdOnLaunchWaitTime, [this] { LoadAdsOnAppStart(); });
}

// Reached from the status event, from the timeout, or directly when there is no launch ad to wait
// for. Whichever comes first does the work; the clean-up at the top runs each time, the scheduling
// below once.
void AdsPlugin::LoadAdsOnAppStart() {
  Log("AdsPlugin: LoadAdsOnAppStart");
  CancelOpenAdResponse();
  CancelInvoke("LoadAdsOnAppStart");
  onAppOpenStatusChanged.Remove(startHandler_);
  if (movedOn_) return;
  movedOn_ = true;
  // The delays all count from this moment, which spreads the loads out: interstitial at 0.1 s,
  // rewarded video at 1.5 s, banner at 2 s, scene change at 5 s. If the launch wait were 6 s and
  // ran out, the menu load would begin about 11 s after the launch ad was requested.
  Invoke("LoadInterstitialAd", 0.1f,
         [this] { LoadInterstitialAd(M::interstitialId_VideoInterId); });
  Invoke("LoadRewardedVideoAd", 1.5f, [this] { LoadRewardedVideoAd(M::rewardedVideoId); });
  Invoke("LoadAdaptiveBannereAd", 2.f, [this] { LoadAdaptiveBannereAd(); });
  Invoke("LoadNextScene", 5.f, [this] { LoadNextScene(); });
}

// On the app-open network, when both launch switches are on: drop the status callback
// only (`andShowing` false), or also the show-on-load and the overlay.
static void CancelLaunchAppOpen(bool andShowing) {
  if (!M::enableOpenAd || !M::enableOpenAdOnLaunch) return;
  if (M::MedationForAppOpen == Type::Max) {
    auto& m = MaxAppOpenAdManager::Instance();
    andShowing ? m.CancelOpenAdAfterTimeOut() : m.CancelOpenResponse();
  } else if (M::MedationForAppOpen == Type::Admob) {
    auto& m = AppOpenAdManager::Instance();
    andShowing ? m.CancelOpenAdAfterTimeOut() : m.CancelOpenResponse();
  }
}

void AdsPlugin::CancelOpenAdResponse() {
  Log("AdsPlugin: CancelOpenAdResponse if Enabled");
  CancelLaunchAppOpen(false);
}

void AdsPlugin::CancelOpenAdOnAppLaunch() {
  Log("AdsPlugin: CancelAppOpenOnLaunch if Enabled");
  CancelLaunchAppOpen(true);
}

// The game moves on from the consent scene once, to the main menu by name, and only
// while the consent scene is the one on screen.
void AdsPlugin::LoadNextScene() {
  Log("AdsPlugin: LoadingNextScene");
  // Done before the scene check, so a launch ad that arrives late is not shown over whatever scene
  // the player is in.
  CancelOpenAdOnAppLaunch();
  if (eng::SceneManager::activeScene().name != kConsentScene) return;
  eng::SceneManager::LoadSceneAsync(kMenuScene);
}

// ---------------------------------------------------------------- banner and rectangle

// A view kind (banner or rectangle) as the facade routes it: the network the settings
// give it, its log lines, and what each network does to hide, show and destroy it. The
// ad network's load without position stands in while the mediation SDK is not ready.
struct ViewRoute {
  // A reference, so each route follows later changes to the setting; a copy would freeze the value
  // held when these constants were initialised.
  const Type& network;
  const char *loadText, *showText, *hideText;
  void (AdmobMediationWrapper::*hideOnAdmob)();
  // The parameterless signature also selects the overload: the load methods have a second version
  // taking a position, and this type makes &W::LoadAdaptiveBannereAd unambiguous.
  void (AdmobMediationWrapper::*loadOnAdmob)();
  void (AdmobMediationWrapper::*destroyOnAdmob)();
  void (*showOnMax)(MaxAdsPlugin&);
  void (MaxAdsPlugin::*hideOnMax)();
  void (MaxAdsPlugin::*destroyOnMax)();
};

namespace {
using W = AdmobMediationWrapper;

const ViewRoute kBanner{M::MediationForBanner,
                        "AdsPlugin: LoadAdaptiveBannereAd : FlrMode - {0}",
                        "AdsPlugin: ShowBannerAd()",
                        "AdsPlugin: HideBannerAd()",
                        &W::HideBannerAd,
                        &W::LoadAdaptiveBannereAd,
                        &W::DestroyBannerAd,
                        [](MaxAdsPlugin& m) { m.CreateBanner(); },
                        &MaxAdsPlugin::hideBanner,
                        &MaxAdsPlugin::DestroyBanner};

const ViewRoute kRect{M::MediationForRect,
                      "AdsPlugin: LoadRectangleAd : FlrMode-{0}",
                      "AdsPlugin: ShowRectAd()",
                      "AdsPlugin: HideRectAd()",
                      &W::HideRectAd,
                      &W::LoadRectangleAd,
                      &W::DestroyRectAd,
                      [](MaxAdsPlugin& m) {
                        m.createRectBanner();
                        m.ShowRectBanner();
                      },
                      &MaxAdsPlugin::HideRectBanner,
                      &MaxAdsPlugin::DestroyRectBanner};

// Both kinds' load lines carry the banner floor flag.
void LogLoad(const ViewRoute& v) {
  DebugLog::LogFormat(v.loadText, {Flag(M::shouldEnableflrMode_Banner)});
}
}  // namespace

// On the mediation side: the ad-network view is hidden (and, when asked, the ad-network
// rectangle requested), then the mediation view shown. On the ad-network side: the
// mediation view is hidden and `onAdmob` runs. Another network choice does nothing.
void AdsPlugin::RouteView(const ViewRoute& v, const std::function<void(W&)>& onAdmob,
                          bool andAdmobRect) const {
  auto* w = Wrapper();
  if (v.network == Type::Max) {
    if (w) {
      (w->*v.hideOnAdmob)();
      if (andAdmobRect) w->LoadRectangleAd();
    }
    // The ad-network view was hidden just above, yet it is loaded again here when Max is not
    // ready, so the player still gets a view from one network.
    if (MaxReady())
      v.showOnMax(*Max());
    else if (w)
      (w->*v.loadOnAdmob)();
  } else if (v.network == Type::Admob) {
    // Tests only that the object exists, not MaxReady, so the hide request is passed on whatever
    // the SDK's state.
    if (auto* m = Max()) (m->*v.hideOnMax)();
    if (w) onAdmob(*w);
  }
}

// Goes to both networks whatever the setting says: with Max chosen but not ready, RouteView will
// have put the view on the ad network, and hiding only the chosen side would leave it up.
void AdsPlugin::HideView(const ViewRoute& v) const {
  Log(v.hideText);
  if (auto* w = Wrapper()) (w->*v.hideOnAdmob)();
  if (auto* m = Max()) (m->*v.hideOnMax)();
}

// Covers both networks for the same reason as HideView.
void AdsPlugin::DestroyView(const ViewRoute& v) const {
  if (auto* w = Wrapper()) (w->*v.destroyOnAdmob)();
  if (auto* m = Max()) (m->*v.destroyOnMax)();
}

void AdsPlugin::LoadAdaptiveBannereAd() {
  LogLoad(kBanner);
  RouteView(kBanner, [](W& w) { w.LoadAdaptiveBannereAd(); });
}

// On the mediation side this request also asks the ad network for its rectangle.
void AdsPlugin::LoadAdaptiveBannereAd(int adPosition) {
  LogLoad(kBanner);
  RouteView(
      kBanner, [adPosition](W& w) { w.LoadAdaptiveBannereAd(adPosition); }, true);
}

void AdsPlugin::ShowBannerAd() {
  Log(kBanner.showText);
  if (kBanner.network == Type::Max) LogLoad(kBanner);  // shown there as it is loaded
  RouteView(kBanner, [](W& w) { w.ShowBannerAd(); });
}

void AdsPlugin::HideBannerAd() { HideView(kBanner); }
void AdsPlugin::DestroyBannerAd() { DestroyView(kBanner); }

void AdsPlugin::LoadRectangleAd() {
  LogLoad(kRect);
  RouteView(kRect, [](W& w) { w.LoadRectangleAd(); });
}

void AdsPlugin::LoadRectangleAd(int adPosition) {
  LogLoad(kRect);
  RouteView(kRect, [adPosition](W& w) { w.LoadRectangleAd(adPosition); });
}

void AdsPlugin::ShowRectAd() {
  Log(kRect.showText);
  RouteView(kRect, [](W& w) { w.ShowRectAd(); });
}

void AdsPlugin::HideRectAd() { HideView(kRect); }
void AdsPlugin::DestroyRectAd() { DestroyView(kRect); }

// ---------------------------------------------------------------- interstitial

void AdsPlugin::LoadInterstitialAd(const std::string& adUnitId) {
  // A ready ad on either network, static ones included, is enough to skip the load, because the
  // show path can fall back to the network that holds it.
  if (isAnyInterstitalAdLoaded(adUnitId)) return;
  LoadOn(
      M::MediationForInterstitial, [](MaxAdsPlugin& m) { m.LoadInterstitialAd(); },
      [&](AdmobMediationWrapper& w) { w.LoadInterstitialAd(adUnitId); });
}

// Uses the ready queries without side effects, so game code can poll it freely. The wrapper's
// IsInterstitialAdAvailable would start loads when nothing is ready.
bool AdsPlugin::isAnyInterstitalAdLoaded(const std::string& /*adUnitId*/) const {
  auto* w = Wrapper();
  return (w && w->HasInterstitialReady(true)) || (MaxReady() && Max()->IsInterstitialReady());
}

bool AdsPlugin::IsInterstitialAdAvailable(const std::string& adUnitId, bool) const {
  return isAnyInterstitalAdLoaded(adUnitId);
}

// Wraps a close action so that the cool-down restarts when the ad closes, not when it opens; time
// spent watching does not count. The reset comes first, so a follow-up action that asks for
// another interstitial already meets the new times. An empty action is allowed, and a given one
// still runs if the plugin is gone.
CloseAction AdsPlugin::CoolDownOnClose(CloseAction then) {
  auto self = handle<AdsPlugin>();
  return [self, then](const std::string& unit) {
    if (auto* p = self.get()) p->ResetInterAdCoolTime();
    if (then) then(unit);
  };
}

void AdsPlugin::ShowInterstitialOnPreferred(const std::string& adUnitId) {
  auto* w = Wrapper();
  // The show callables dereference Max() and w without a test. That holds because each runs only
  // after its own readiness condition, which includes the null check, came out true.
  ShowOnPreferred(
      M::MediationForInterstitial, MaxReady() && Max()->isInterstitialAvaiable(),
      [&] { return w && w->IsInterstitialAdAvailable(adUnitId, true); },
      [&] { Max()->ShowInterstitial(CoolDownOnClose()); },
      [&] { w->showInterstitialAd(adUnitId, CoolDownOnClose()); });
}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId, bool isGameplay) {
  // Swallows exactly one request after an app-open ad set the flag, so two full-screen ads do not
  // follow each other. The request is dropped before any other state changes.
  if (M::RestrictInterAdAfterOpenAd) {
    M::RestrictInterAdAfterOpenAd = false;
    return;
  }
  _isLastAdGamePlay = isGameplay;
  const double now = AdClock();
  // Alternate mode shows on every other request. With the flag true and the cool-down over, the
  // first call shows and clears the flag, the second only sets it, and the third may show again. A
  // gameplay request shows regardless of flag and cool-down.
  if (R::default_EnableAlternateInterAds) {
    if (!isAnyInterstitalAdLoaded(adUnitId)) {
      LoadInterstitialAd(adUnitId);
      // Nothing was ready, so this request does not use up a turn: the next one finds the flag
      // set.
      M::canShowAlternativeAds = true;
      return;
    }
    if ((M::canShowAlternativeAds && now > _AlternativeInterstitialCoolTime) || _isLastAdGamePlay)
      ShowInterstitialOnPreferred(adUnitId);
    // Flips on each request that gets this far, whether or not an ad was shown.
    M::canShowAlternativeAds = !M::canShowAlternativeAds;
    return;
  }
  // Plain mode: only the cool-down decides, and isGameplay has no influence. A request during the
  // cool-down does not even start a load.
  if (now > _interstitialCoolTime) {
    M::canShowAlternativeAds = true;
    if (!isAnyInterstitalAdLoaded(adUnitId))
      LoadInterstitialAd(adUnitId);
    else
      ShowInterstitialOnPreferred(adUnitId);
  }
}

// Max is asked for its regular interstitial here, so the static kind exists only on the ad-network
// side.
void AdsPlugin::LoadStaticInterstitialAd() {
  LoadOn(
      M::MediationForInterstitial, [](MaxAdsPlugin& m) { m.LoadInterstitialAd(); },
      [](AdmobMediationWrapper& w) { w.LoadStaticInterstitialAd(); });
}

// Does not consult the cool-down times but restarts them on close, so it delays later
// showInterstitialAd calls. There is no fallback to the other network.
void AdsPlugin::showStaticInterstitialAd(CloseAction onAdCloseAction) {
  if (M::MediationForInterstitial == Type::Max) {
    if (auto* m = Max()) m->ShowInterstitial(CoolDownOnClose(std::move(onAdCloseAction)));
  } else if (M::MediationForInterstitial == Type::Admob) {
    if (auto* w = Wrapper())
      w->showStaticInterstitialAd(CoolDownOnClose(std::move(onAdCloseAction)));
  }
}

void AdsPlugin::ResetInterAdCoolTime() {
  // One clock reading serves both limits. If now is 100 and the cool-downs are 30 and 45, plain
  // mode allows a show after 130 and alternate mode after 145.
  const double now = AdClock();
  _interstitialCoolTime = now + R::defalut_InterstitialCoolDownTime;
  _AlternativeInterstitialCoolTime = now + R::defalut_AlternativeInterstitialCoolDownTime;
}

// ---------------------------------------------------------------- rewarded

void AdsPlugin::LoadRewardedVideoAd(const std::string& adUnitId) {
  Log("AdsPlugin: LoadRewardedAd(): CalledForAdUnit- " + adUnitId);
  LoadOn(
      M::MediationForReweardedVideo, [](MaxAdsPlugin& m) { m.LoadRewardedAd(); },
      [&](AdmobMediationWrapper& w) { w.LoadRewardedVideoAd(adUnitId); });
}

bool AdsPlugin::IsRewardedVideoAdAvailable(const std::string& /*adUnitId*/) const {
  auto* w = Wrapper();
  return (w && w->HasRewardedVideoReady()) || (MaxReady() && Max()->isrewardedVideoAvailabel());
}

void AdsPlugin::ShowRewardedVideo(const std::string& adUnitId, RewardedCloseAction onClose) {
  Log("AdsPlugin: ShowRewardedAd(): Show Called For AdUnit- " + adUnitId);
  auto* w = Wrapper();
  const bool maxHas = MaxReady() && Max()->isrewardedVideoAvailabel();
  // On this branch onClose is dropped without being called, so a caller must not rely on it to
  // resume the game.
  if (!IsRewardedVideoAdAvailable(adUnitId)) {
    if (w && w->IsShowingRewardedVideo()) return;  // one video at a time
    // Nothing to show: the player is told, and a video is asked for.
    ShowNoVideoMessage();
    LoadRewardedVideoAd(adUnitId);
    return;
  }
  // The lambdas hold onClose by reference, which works because ShowOnPreferred runs them before it
  // returns, and the move happens once since at most one show runs.
  ShowOnPreferred(
      M::MediationForReweardedVideo, maxHas,
      [&] { return w && w->IsRewardedVideoAdAvailable(adUnitId); },
      [&] { Max()->ShowRrewardedVideo(std::move(onClose)); },
      [&] { w->ShowRewardedVideo(adUnitId, std::move(onClose)); });
}

// Rewarded interstitials have no Max route: the three methods for them go straight to the wrapper
// and, without one, do nothing or answer false.
void AdsPlugin::LoadRewardedInterstitialAd(const std::string& adUnitId) {
  if (auto* w = Wrapper()) w->LoadRewardedInterstitialAd(adUnitId);
}

void AdsPlugin::ShowRewardedInterAd(const std::string& unit, RewardedInterCloseAction onClose) {
  Log("AdsPlugin: ShowRewardedInterstitialAd(): CalledForAdUnit- " + unit);
  if (auto* w = Wrapper()) w->ShowRewardedInterAd(unit, std::move(onClose));
}

bool AdsPlugin::isRewadedInterAdAvailable() const {
  auto* w = Wrapper();
  return w && w->isRewadedInterAdAvailable();
}

// ---------------------------------------------------------------- the rest

void AdsPlugin::ManageAdsOnAppPause(bool isAppPaused) {
  DebugLog::LogFormat("AdsPlugin: ManageAdsOnAppPause({0})", {Flag(isAppPaused)});
  // The app-open choice decides this, not the banner or interstitial one: with Max there, the
  // wrapper is not told about the pause.
  if (M::MedationForAppOpen == Type::Max) return;
  if (auto* w = Wrapper()) w->ManageAdsOnAppPause(isAppPaused);
}

void AdsPlugin::ChangeGamePlayOrientation(int screenOrientation, int bannerPosition,
                                          int rectPosition) {
  Log("AdsPlugin: ChangeGameOrientation()");
  // An unchanged orientation keeps the current views, even if the positions passed differ. The
  // setting is only compared here, not updated.
  if (screenOrientation == M::appOrientation) return;
  if (auto* w = Wrapper())
    w->ChangeGamePlayOrientation(screenOrientation, bannerPosition, rectPosition);
}

void AdsPlugin::ShowAdsInspector() {
  // Logged ahead of the switch test, so the log shows why nothing opened when the inspector is
  // off.
  eng::Log::Info("ShowAdsInspector: " + Flag(R::default_EnableAdsInspector));
  if (!R::default_EnableAdsInspector) return;
  if (auto* m = Max()) m->LaunchTestSuit();
  eng::AdNetwork::OpenAdInspector({});
}

}  // namespace ads
