/*
 * Routes load, show, hide and destroy requests for six ad slots to the managers held in them, and
 * chooses the unit id for each load. The ids, positions, orientation and floor switches come from
 * the static MediationSettings, which this code also writes. InitiliazePlugin comes first: it
 * computes the width that BannerSize uses, and its callback sets the flag that the loads of the
 * four full-screen slots wait for. In floor mode a load starts at the first id of a list, and each
 * failure comes back through a callback that asks for the next step. Banner and rectangle share
 * the View helpers, while the full-screen formats share templates that reach the managers through
 * Calls.
 */
#include "ads/AdmobMediationWrapper.h"

#include <cmath>

#include "ads/DebugLog.h"
#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "platform/analytics.h"

namespace ads {

namespace AN = eng::AdNetwork;
using M = MediationSettings;

namespace {

void Log(const std::string& s) { DebugLog::Log(s); }
// Set by the callback in InitiliazePlugin. The full-screen loads and availability queries ask it,
// whereas the banner and rectangle requests go ahead without it.
bool Ready() { return M::adsPluginInitialized; }

// The floor id at `index`, or the format's default id where the list has none.
std::string FloorId(const FloorIds& list, int index, const std::string& fallback) {
  // The index is compared as an int, so a negative one is caught before it could turn into a huge
  // unsigned number. With three ids, both -1 and 3 give the fallback.
  if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
  return list[index];
}

// The id of a floor step: an empty first entry falls back to the format's default id
// (asked once); an empty later entry ends the waterfall.
std::string FloorStepId(const FloorIds& list, int index, const std::string& fallback) {
  // An empty fallback makes a missing entry and an empty one look alike, so one test covers both.
  // For the list {"", "b", ""}, step 0 gives the default id, step 1 gives "b" and step 2 gives an
  // empty id, at which LoadFloorStep stops.
  std::string id = FloorId(list, index, "");
  return id.empty() && index == 0 ? fallback : id;
}

using W = AdmobMediationWrapper;

// A view kind of the ad network, banner or rectangle: its manager, the setting that
// places new views of it, its load and its log lines.
struct View {
  // A pointer to member rather than a pointer to a manager, so that one constant table serves
  // whichever wrapper is passed in and sees the slot's current content.
  std::shared_ptr<BannerAdManager> W::*ad;
  // A reference to the setting itself: assigning to it changes MediationSettings even though the
  // View is const.
  int& position;
  void (W::*load)();
  const char *loadAtText, *showText, *hideText;
};

// The load member is overloaded; the type of View::load picks the version without a position,
// which is the one that reads the setting.
const View kBannerView{&W::bannerAd,
                       M::defaultAdaptiveBNAdPosition,
                       &W::LoadAdaptiveBannereAd,
                       "AdsPlugin: LoadAdaptiveBannereAd with position:- {0}",
                       "AdsPlugin: ShowBannerAd()",
                       "AdsPlugin: HideBannerAd()"};

const View kRectView{&W::rectAd,
                     M::defalutRectangleAdPosition,
                     &W::LoadRectangleAd,
                     "AdsPlugin: LoadRectangleAd with position: position -{0}",
                     "AdsPlugin: ShowRectAd()",
                     "AdsPlugin: HideRectAd()"};

void LoadViewAt(W& w, const View& v, int position) {
  DebugLog::LogFormat(v.loadAtText, {std::to_string(position)});
  // Must be stored before the load, because the request reads this setting when it builds the
  // manager. When the request finds a view that it only shows again, that view is not given the
  // new position here; MoveView does that.
  v.position = position;
  (w.*v.load)();
}

void ShowView(W& w, const View& v) {
  Log(v.showText);
  // With an empty slot the call turns into a load, so a caller may show a view without having
  // loaded it first.
  if (auto& ad = w.*v.ad)
    ad->ShowAd();
  else
    (w.*v.load)();
}

void HideView(W& w, const View& v) {
  Log(v.hideText);
  if (auto& ad = w.*v.ad) ad->HideAd();
}

void DestroyView(W& w, const View& v) {
  auto& ad = w.*v.ad;
  // The manager has to destroy its view before the slot lets go of it; dropping the pointer alone
  // would leave the view with the SDK.
  if (ad) ad->DestroyBannerAd();
  ad.reset();
}

void MoveView(W& w, const View& v, int position) {
  // Both places are updated: the setting for views created later and, below, the live view. With
  // only one of them changed, the view would jump at its next reload or stay where it is until
  // then.
  v.position = position;
  if (auto& ad = w.*v.ad) ad->SetBannerAdPosition(position);
}

// What the wrapper asks of a full-screen manager, under the manager's own names, and the
// lines its floor waterfall writes (the rewarded formats also log the manager's state).
template <class Manager>
struct Calls;

template <>
struct Calls<InterstitialAdManager> {
  // False also spares this specialisation the Loading and Loaded functions: LoadFloorStep uses
  // them only inside an `if constexpr` on this flag. Setting it to true without adding them, and
  // the two log texts, would not compile.
  static constexpr bool kLogsState = false;
  static constexpr const char* kEmptyId =
      "AdsPlugin: LoadFLRInterstitialAd(): adUnityId is null or empty";
  static constexpr const char* kFailed =
      "AdsPlugin: onFLRInterstitialFailedToLoad(): with AdUnit: {0}";
  static void Load(InterstitialAdManager& m, const std::string& id, int FLR,
                   std::function<void(int)> failed) {
    m.LoadInterstitialAd(id, FLR, std::move(failed));
  }
};

template <>
struct Calls<RewardedAdManager> {
  // True makes LoadFloorStep log the manager's state, so this specialisation must supply Loading,
  // Loaded and both state texts. Kept and Destroy serve LoadRewardedUnit, which is used for the
  // two rewarded formats alone.
  static constexpr bool kLogsState = true;
  static constexpr const char* kEmptyId =
      "AdsPlugin: LoadFLRRewardedVDAd(): adUnityId is null or empty";
  static constexpr const char* kIsLoading = "AdsPlugin: LoadFLRRewardedVDAd(): isLoading {0}";
  static constexpr const char* kIsLoaded = "AdsPlugin: LoadFLRRewardedVDAd(): isLoaded {0}";
  static constexpr const char* kFailed =
      "AdsPlugin: onFLRRewardedVdlFailedToLoad(): with AdUnit: {0}";
  static bool Loading(const RewardedAdManager& m) { return m.IsRewardedVideoAdLoading(); }
  static bool Loaded(const RewardedAdManager& m) { return m.IsRewardedVideoAdAvailable(); }
  // A manager whose ad is on screen stays too: its close still pays.
  static bool Kept(const RewardedAdManager& m) {
    return Loaded(m) || Loading(m) || m.IsRewardedVideoAdShowing();
  }
  static void Destroy(RewardedAdManager& m) { m.DestroyRewardedVideoAd(); }
  static void Load(RewardedAdManager& m, const std::string& id, int FLR,
                   std::function<void(int)> failed) {
    m.LoadRewardedVideoAd(id, FLR, std::move(failed));
  }
};

template <>
struct Calls<RewardedInterAdManager> {
  static constexpr bool kLogsState = true;
  static constexpr const char* kEmptyId =
      "AdsPlugin: LoadFLRRewardedInterAd(): adUnityId is null or empty";
  static constexpr const char* kIsLoading = "AdsPlugin: LoadFLRRewardedInterAd(): isLoading {0}";
  static constexpr const char* kIsLoaded = "AdsPlugin: LoadFLRRewardedInterAd(): isLoaded {0}";
  static constexpr const char* kFailed =
      "AdsPlugin: onFLRRewardedInterlFailedToLoad(): with AdUnit: {0}";
  static bool Loading(const RewardedInterAdManager& m) { return m.IsRewardedInterAdLoading(); }
  static bool Loaded(const RewardedInterAdManager& m) { return m.IsRewardedInterAdAvailable(); }
  static bool Kept(const RewardedInterAdManager& m) { return Loaded(m) || Loading(m); }
  static void Destroy(RewardedInterAdManager& m) { m.DestroyRewardedInterAd(); }
  static void Load(RewardedInterAdManager& m, const std::string& id, int FLR,
                   std::function<void(int)> failed) {
    m.LoadRewardedInterAd(id, FLR, std::move(failed));
  }
};

// A rewarded format's load outside floor mode: `id` goes into a new manager unless the
// current one is kept. Both rewarded formats write the rewarded video's lines here.
template <class Manager>
void LoadRewardedUnit(std::shared_ptr<Manager>& slot, const std::string& id) {
  using C = Calls<Manager>;
  if (id.empty()) {
    Log("AdsPlugin: LoadRewardedAd(): adUnityId is null or empty");
    return;
  }
  if (slot) {
    DebugLog::LogFormat("AdsPlugin: LoadRewardedAd(): isLoading - {0}", {Flag(C::Loading(*slot))});
    DebugLog::LogFormat("AdsPlugin: LoadRewardedAd(): isLoaded - {0}", {Flag(C::Loaded(*slot))});
    // A kept manager wins over the request, even when `id` differs from the one it was made with;
    // the new id is then ignored.
    if (C::Kept(*slot)) return;
    // Destroying comes before the slot is overwritten below, since afterwards nothing here could
    // still reach the old manager's ad.
    C::Destroy(*slot);
    Log("AdsPlugin: LoadRewardedAd(): Destroying previous Rewarded Ad with AdUnit:- " + id);
  }
  Log("AdsPlugin: LoadRewardedAd(): with AdUnit:- " + id);
  slot = std::make_shared<Manager>(id);
  // Step -1 and an empty callback mean a plain load: its failure is not reported to the wrapper
  // and no other id is tried.
  C::Load(*slot, id, -1, {});
}

// One step of a floor waterfall: the id of step `FLR` loaded into the format's manager,
// made on first use; a failed load reaches `onFailed` with the step.
template <class Manager>
void LoadFloorStep(W& w, std::shared_ptr<Manager>& slot, const FloorIds& list, int FLR,
                   const std::string& fallback, void (W::*onFailed)(int)) {
  using C = Calls<Manager>;
  if (FLR >= static_cast<int>(list.size())) return;
  const std::string id = FloorStepId(list, FLR, fallback);
  // An empty id ends the chain here, so the entries behind it are not reached. With {"a", "",
  // "c"}, a failure of "a" leads to step 1, which stops, and "c" is not asked for. At step 0 this
  // happens only when the format's default id is empty too.
  if (id.empty()) {
    Log(C::kEmptyId);
    return;
  }
  if constexpr (C::kLogsState) {
    // The rewarded interstitial's creation line is the rewarded video's.
    if (!slot) {
      Log("AdsPlugin: LoadFLRRewardedVDAd(): with AdUnit: " + id);
    } else {
      DebugLog::LogFormat(C::kIsLoading, {Flag(C::Loading(*slot))});
      DebugLog::LogFormat(C::kIsLoaded, {Flag(C::Loaded(*slot))});
    }
  }
  // One manager serves all steps. It is constructed with the id of the step that found the slot
  // empty, and each later step hands its own id to Load instead of replacing the manager.
  if (!slot) slot = std::make_shared<Manager>(id);
  // The callback is kept by the manager and can run long after this call, so it holds a handle and
  // tests it instead of capturing `w`, which may be gone by then.
  auto self = w.handle<W>();
  C::Load(*slot, id, FLR, [self, onFailed](int failed) {
    if (auto* p = self.get()) (p->*onFailed)(failed);
  });
}

// A failed floor step of the format: its line with the step, then with the next one.
template <class Manager>
void LogFloorFailure(int FLR) {
  for (int step : {FLR, FLR + 1})
    DebugLog::LogFormat(Calls<Manager>::kFailed, {std::to_string(step)});
}

}  // namespace

// Returns the cached wrapper or searches the scene for one. A wrapper found by the search is
// cached and marked to survive scene changes. The result is null when the scene has none, as
// nothing is created here, so callers must test it.
AdmobMediationWrapper* AdmobMediationWrapper::Instance() {
  if (auto* w = _instance.get()) return w;
  if (auto* found = eng::FindObjectOfType<AdmobMediationWrapper>()) {
    _instance = found->handle<AdmobMediationWrapper>();
    found->gameObject().DontDestroyOnLoad();
    return found;
  }
  return nullptr;
}

void AdmobMediationWrapper::Awake() {
  // The first wrapper to wake becomes the instance. A later one leaves the handle alone as long as
  // the first still exists, and takes over once it is gone.
  if (!_instance.get()) _instance = handle<AdmobMediationWrapper>();
}

void AdmobMediationWrapper::OnApplicationPause(bool paused) {
  // Both branches only log. Pausing and restoring the views is the work of ManageAdsOnAppPause,
  // which has to be called separately.
  if (paused) {
    Log("AdsPlugin: OnApplicationPause");
    return;
  }
  Log("AdsPlugin: OnApplicationResume");
  DebugLog::LogFormat("AdsPlugin: OnApplicationResume - ShowOpenAd:{0}",
                      {Flag(M::shouldShowOpenAd)});
}

// ---------------------------------------------------------------- start

void AdmobMediationWrapper::InitiliazePlugin(std::function<void()> onPluginInit) {
  eng::Analytics::DesignEvent("AdsPlugin:Admob:initCalled");
  Log("AdsPlugin:Admob:initCalled ");
  // Computed before the SDK starts, so that a banner requested from the init callback already gets
  // its size from a valid width.
  adaptiveBannerAdWidthInDPI = getAdaptiveBannerCustomWidth();
  Log("BANNER: adaptiveBannerAdWidthInDPI " + std::to_string(adaptiveBannerAdWidthInDPI));
  // Stored before Initialize is called, so the action is in place however early the SDK answers.
  onSDKInitAction = std::move(onPluginInit);
  auto self = handle<AdmobMediationWrapper>();
  AN::Initialize([self](const std::vector<AN::AdapterStatus>& adapters) {
    Log("AdsPlugin:Admob sdkInitialized()");
    eng::Analytics::DesignEvent("AdsPlugin:Admob:initSuccess");
    // Set before the caller's action runs, because that action may start loading ads at once and
    // those loads return early while the flag is false. It is a process-wide setting, so it is set
    // even when the wrapper has gone.
    M::adsPluginInitialized = true;
    // The action is copied before it runs: it may assign a new onSDKInitAction, which would
    // otherwise destroy the function while it is executing.
    if (auto* w = self.get())
      if (auto cb = w->onSDKInitAction) cb();
    // An adapter that is not ready is only logged; it holds back neither the flag nor the caller's
    // action.
    if (MediationRemoteSettings::pluginLogsEnabled)
      for (auto& a : adapters)
        Log("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
  });
  Log("AdsPlugin: " + pluginVersion);
}

// Turns the screen width in pixels into the density-independent width that adaptive banners are
// sized by. A screen 1080 pixels wide with a scale of 2.625 gives 411.4, cut to 411.
float AdmobMediationWrapper::getAdaptiveBannerCustomWidth() const {
  float width = static_cast<float>(AN::ScreenWidthPixels());
  Log("BANNER: bannerWidthInPixel " + std::to_string(width));
  if (M::appOrientation == 3) {
    width = std::trunc(width * M::adaptiveBannerScreenRatio);
    Log("BANNER: bannerWidthInPixel_landscape " + std::to_string(width));
  }
  float scale = AN::DeviceScale();
  Log("BANNER: GetDeviceScale " + std::to_string(scale));
  // The negated test also catches NaN, which `scale <= 0` would let through. An infinite scale is
  // replaced as well, because dividing by it would give a width of 0.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;  // a device that reports 0 divides by 1
  // Cut rather than rounded, so the banner does not come out wider than the space measured. The
  // whole number also survives the cast to int in BannerSize unchanged.
  return std::trunc(width / scale);
}

// Uses the stored width and does not measure the screen, so InitiliazePlugin or
// ChangeGamePlayOrientation must have filled it in before a banner is requested.
AN::AdSize AdmobMediationWrapper::BannerSize() const {
  return AN::AnchoredAdaptiveBanner(static_cast<int>(adaptiveBannerAdWidthInDPI),
                                    M::appOrientation >= 3);
}

// ---------------------------------------------------------------- banner

void AdmobMediationWrapper::LoadAdaptiveBannereAd() {
  // Step 0 starts the floor list; -1 stands for the default unit outside floor mode.
  RequestBannerAd(M::shouldEnableflrMode_Banner ? 0 : -1);
}

void AdmobMediationWrapper::LoadAdaptiveBannereAd(int adPosition) {
  LoadViewAt(*this, kBannerView, adPosition);
}

// Makes sure a banner exists: shows the one in the slot, or loads a new one for step `FLR`. The
// failure callback leads back here with the next step, after OnFailedToLoadBannerAd has emptied
// the slot.
void AdmobMediationWrapper::RequestBannerAd(int FLR) {
  Log("AdsPlugin: RequestBannerAd()");
  DebugLog::LogFormat("AdsPlugin: RequestBannerAd: ...- Index-{0}", {std::to_string(FLR)});
  if (bannerAd) {
    // A banner is replaced only when all three conditions hold. One that failed but is marked
    // hidden, or is not yet due for a refresh, is shown again instead, so repeated requests do not
    // each cost a new load.
    if (!bannerAd->ShouldHideBannerAd() && bannerAd->ShouldRefreshBannerAd() &&
        bannerAd->IsFailedBannerAd()) {
      bannerAd->DestroyBannerAd();
      bannerAd.reset();
    } else {
      Log("AdsPlugin: RequestBannerAd: ....Showing Already Existed Banner.");
      bannerAd->ShowAd();
      return;
    }
  }
  // A step beyond the list gives the default id. With an empty list, step 0 therefore loads the
  // default unit straight away.
  std::string id = FLR < 0 ? M::adaptiveBannerAdUnitId
                           : FloorId(M::flr_SimpleBannerIds, FLR, M::adaptiveBannerAdUnitId);
  // Unlike in the full-screen waterfalls, an empty entry does not end the chain; the default unit
  // takes its turn. With {"a", "", "c"} the order is "a", the default, "c", and at last the
  // default again.
  if (id.empty()) id = M::adaptiveBannerAdUnitId;  // an empty floor id uses the default
  if (id.empty()) {
    Log("AdsPlugin: RequestBannerAd(): adUnityId is null or empty");
    return;
  }
  Log("AdsPlugin: RequestBannerAd: .... Loading New....- " + id);
  bannerAd = std::make_shared<BannerAdManager>(id, BannerSize(), M::defaultAdaptiveBNAdPosition);
  auto self = handle<AdmobMediationWrapper>();
  // The callback also passes the manager that failed, so the handler can tell it from a banner
  // that has taken the slot since.
  bannerAd->LoadBannerAd(FLR, [self](int failed, const std::shared_ptr<BannerAdManager>& b) {
    if (auto* w = self.get()) w->OnFailedToLoadBannerAd(failed, b);
  });
}

void AdmobMediationWrapper::OnFailedToLoadBannerAd(int FLR,
                                                   const std::shared_ptr<BannerAdManager>& prev) {
  const int next = FLR + 1;
  DebugLog::LogFormat("AdsPlugin: OnFailedToLoadBannerAd: ...- Index-{0}", {std::to_string(next)});
  // Taken from the failed view where there is one, so the last attempt below appears where that
  // view was, even if the setting has changed meanwhile.
  const int position = prev ? prev->adPosition : M::defaultAdaptiveBNAdPosition;
  auto keep = prev;  // the failed manager stays alive to the end of this call
  if (prev) prev->DestroyBannerAd();
  // The slot is cleared only if it still holds the failed manager, so a late failure does not
  // remove a newer banner. It must be empty before the next request, which could otherwise just
  // show the failed banner again and leave the next step unloaded.
  if (bannerAd == prev) bannerAd.reset();
  if (next < static_cast<int>(M::flr_SimpleBannerIds.size())) {
    RequestBannerAd(next);
    return;
  }
  // The list is used up, so the default unit gets the last attempt. With three ids the order is
  // steps 0, 1 and 2, then the default.
  if (M::adaptiveBannerAdUnitId.empty()) return;
  bannerAd = std::make_shared<BannerAdManager>(M::adaptiveBannerAdUnitId, BannerSize(), position);
  // No callback is passed, which ends the chain. A failure reported from here with -1 would become
  // step 0 and could walk the whole list again.
  bannerAd->LoadBannerAd(-1, {});
}

void AdmobMediationWrapper::ShowBannerAd() { ShowView(*this, kBannerView); }
void AdmobMediationWrapper::HideBannerAd() { HideView(*this, kBannerView); }
void AdmobMediationWrapper::DestroyBannerAd() { DestroyView(*this, kBannerView); }

// ---------------------------------------------------------------- rectangle

void AdmobMediationWrapper::LoadRectangleAd() {
  // As for the banner, -1 asks for the default unit and 0 for the first floor id; the rectangle
  // shares the banner's floor switch.
  RequestRectAd(M::shouldEnableflrMode_Banner ? 0 : -1);
}

void AdmobMediationWrapper::LoadRectangleAd(int adPosition) {
  LoadViewAt(*this, kRectView, adPosition);
}

void AdmobMediationWrapper::RequestRectAd(int FLR) {
  Log("AdsPlugin: RequestRectAd()");
  if (rectAd) {
    // A hidden rectangle is brought back as it is. One that is neither hidden nor loading is
    // destroyed and loaded afresh below, where the banner would be shown again.
    if (rectAd->ShouldHideBannerAd()) {
      Log("AdsPlugin: RequestRectAd: ....Showing Already Existed RectAd..");
      rectAd->ShowAd();
      return;
    }
    if (rectAd->IsLoadingBannerAd()) return;  // a load that runs is not started again
    rectAd->DestroyBannerAd();
    rectAd.reset();
  }
  if (FLR >= static_cast<int>(M::flr_RectangleIds.size())) FLR = 0;
  DebugLog::LogFormat("AdsPlugin: RequestRectAd: ...- I-{0}", {std::to_string(FLR)});
  std::string id = FLR < 0 ? M::rectangleAdUnitId : M::flr_RectangleIds[FLR];
  if (id.empty()) id = M::rectangleAdUnitId;
  if (id.empty()) {
    Log("AdsPlugin: RequestRectAd(): adUnityId is null or empty");
    return;
  }
  Log("AdsPlugin: RequestRectAd: .... Loading New....- " + id);
  rectAd =
      std::make_shared<BannerAdManager>(id, AN::MediumRectangle(), M::defalutRectangleAdPosition);
  auto self = handle<AdmobMediationWrapper>();
  // The handle guards against a wrapper that is gone when the failure arrives, and the manager is
  // passed on so that only its own slot entry is cleared.
  rectAd->LoadBannerAd(FLR, [self](int failed, const std::shared_ptr<BannerAdManager>& b) {
    if (auto* w = self.get()) w->OnFailedToLoadRectAd(failed, b);
  });
}

void AdmobMediationWrapper::OnFailedToLoadRectAd(int FLR,
                                                 const std::shared_ptr<BannerAdManager>& prev) {
  const int next = FLR + 1;
  DebugLog::LogFormat("AdsPlugin: OnFailedToLoadRectAd: ...- Index-{0}", {std::to_string(next)});
  // After the last id the chain simply ends, without the extra default attempt the banner makes.
  // The failed manager stays in the slot, and a later RequestRectAd deals with it.
  if (next >= static_cast<int>(M::flr_RectangleIds.size())) return;
  auto keep = prev;
  if (prev) prev->DestroyBannerAd();
  // Cleared before the next request, because a failed view left here and marked hidden would
  // merely be shown again and the next id would not be loaded.
  if (rectAd == prev) rectAd.reset();
  RequestRectAd(next);
}

void AdmobMediationWrapper::ShowRectAd() { ShowView(*this, kRectView); }
void AdmobMediationWrapper::HideRectAd() { HideView(*this, kRectView); }
void AdmobMediationWrapper::DestroyRectAd() { DestroyView(*this, kRectView); }

void AdmobMediationWrapper::ChangeBannerAdPosition(int p) { MoveView(*this, kBannerView, p); }
void AdmobMediationWrapper::ChangeRectAdPosition(int p) { MoveView(*this, kRectView, p); }
// The position getters report the setting for new views, so they give an answer even when no view
// exists.
int AdmobMediationWrapper::GetAdaptiveBNPosition() const { return M::defaultAdaptiveBNAdPosition; }
int AdmobMediationWrapper::GetRectAdPosition() const { return M::defalutRectangleAdPosition; }
float AdmobMediationWrapper::GetBannerHeight() const {
  // Zero means that there is no banner manager, so layout code can use the result without checking
  // first.
  return bannerAd ? AN::BannerHeightPixels(bannerAd->adView) : 0.f;
}
float AdmobMediationWrapper::GetBannerWidth() const {
  return bannerAd ? AN::BannerWidthPixels(bannerAd->adView) : 0.f;
}

void AdmobMediationWrapper::ManageAdsOnAppPause(bool isAppPaused) {
  DebugLog::LogFormat("AdsPlugin: ManageAdsOnAppPause({0})", {Flag(isAppPaused)});
  if (bannerAd) bannerAd->ManageBannerAdOnAppPause(isAppPaused);
  if (rectAd) rectAd->ManageBannerAdOnAppPause(isAppPaused);
}

void AdmobMediationWrapper::ChangeGamePlayOrientation(int screenOrientation, int, int) {
  Log("AdsPlugin: ChangeGameOrientation()");
  // An unchanged orientation returns early, which keeps the current views on screen.
  if (screenOrientation == M::appOrientation) return;
  M::appOrientation = screenOrientation;
  // Both views were made for the old orientation and are removed, not reloaded; the caller has to
  // request them again.
  DestroyBannerAd();
  DestroyRectAd();
  // Must follow the change of appOrientation, because the width calculation reads it. The next
  // banner request then picks up the new width through BannerSize.
  adaptiveBannerAdWidthInDPI = getAdaptiveBannerCustomWidth();
}

// ---------------------------------------------------------------- interstitial

void AdmobMediationWrapper::LoadInterstitialAd(const std::string& adUnitId) {
  if (!Ready()) return;
  // The static unit is sorted out first, so it reaches its own slot even in floor mode. The empty
  // check matters: without it, an empty argument would match an unset static id and never get to
  // the video default.
  if (!adUnitId.empty() && adUnitId == M::interstitialId_StaticInterId) {
    LoadStaticInterstitialAd();
    return;
  }
  // Floor mode ignores the id passed in and starts again at step 0.
  if (M::shouldEnableflrMode_Interstitial) {
    LoadFLRInterstitialAd(0);
    return;
  }
  const std::string id = adUnitId.empty() ? M::interstitialId_VideoInterId : adUnitId;
  if (id.empty()) {
    Log("AdsPlugin: LoadInterstitialAd(): adUnityId is null or empty");
    return;
  }
  if (!loadedInterAd) {
    Log("AdsPlugin: LoadInterstitialAd(): with AdUnit: " + id);
    loadedInterAd = std::make_shared<InterstitialAdManager>(id);
  } else {
    DebugLog::LogFormat("AdsPlugin: LoadInterstitialAd(): isLoading {0} ",
                        {Flag(loadedInterAd->IsInterstitialAdLoading())});
    DebugLog::LogFormat("AdsPlugin: LoadInterstitialAd(): isLoaded {0}",
                        {Flag(loadedInterAd->IsInterstitialAdLoaded())});
  }
  loadedInterAd->LoadInterstitialAd(id, -1, {});
}

void AdmobMediationWrapper::LoadFLRInterstitialAd(int FLR) {
  LoadFloorStep(*this, loadedInterAd, M::flr_InterstitialIds, FLR, M::interstitialId_VideoInterId,
                &W::onFLRInterstitialFailedToLoad);
}

void AdmobMediationWrapper::onFLRInterstitialFailedToLoad(int FLR) {
  LogFloorFailure<InterstitialAdManager>(FLR);
  // With three ids, failures at 0 and 1 load steps 1 and 2. A failure at 2 asks for step 3, which
  // lies past the list, and nothing more is loaded until a new request starts at 0.
  LoadFLRInterstitialAd(FLR + 1);
}

void AdmobMediationWrapper::LoadStaticInterstitialAd() {
  if (!Ready() || M::interstitialId_StaticInterId.empty()) return;
  if (!loadedStaticAd) {
    Log("AdsPlugin: LoadCPInterstitialAd(): with AdUnit: " + M::interstitialId_StaticInterId);
    loadedStaticAd = std::make_shared<InterstitialAdManager>(M::interstitialId_StaticInterId);
  } else {
    DebugLog::LogFormat("AdsPlugin: LoadCPInterstitialAd(): isLoading {0} ",
                        {Flag(loadedStaticAd->IsInterstitialAdLoading())});
    DebugLog::LogFormat("AdsPlugin: LoadCPInterstitialAd(): isLoaded {0}",
                        {Flag(loadedStaticAd->IsInterstitialAdLoaded())});
  }
  // The static unit has no floor list, so it passes no failure callback; another attempt needs a
  // new call.
  loadedStaticAd->LoadInterstitialAd(M::interstitialId_StaticInterId, -1, {});
}

void AdmobMediationWrapper::showInterstitialAd(const std::string& adUnitId,
                                               CloseAction onAdCloseAction) {
  Log("AdsPlugin: showInterstitialAd(): " + adUnitId);
  // A floor-mode ad reports no close to the caller (so it starts no cool-down).
  if (M::shouldEnableflrMode_Interstitial) onAdCloseAction = nullptr;
  // Whatever ad this slot holds is shown; `adUnitId` serves only the log line and is not compared
  // with the ad's own id.
  if (loadedInterAd && loadedInterAd->IsInterstitialAdLoaded()) {
    Log("AdsPlugin: showAvailableInterstitialAd(): .... Showing Any Loaded Interstitial Ad....- " +
        loadedInterAd->getAdUnitId());
    loadedInterAd->ShowInterstitialAd(std::move(onAdCloseAction));
    return;
  }
  // The static ad stands in when the main slot has nothing to show. It gets the same close action,
  // which floor mode has already cleared.
  showStaticInterstitialAd(std::move(onAdCloseAction));
}

void AdmobMediationWrapper::showStaticInterstitialAd(CloseAction onAdCloseAction) {
  Log("AdsPlugin: showCPInterstitialAd(): " + M::interstitialId_StaticInterId);
  if (loadedStaticAd && loadedStaticAd->IsInterstitialAdLoaded()) {
    Log("AdsPlugin: showCPInterstitialAd(): ....Showing CP Interstitial Ad....- " +
        loadedStaticAd->getAdUnitId());
    loadedStaticAd->ShowInterstitialAd(std::move(onAdCloseAction));
    return;
  }
  if (loadedStaticAd)
    Log("AdsPlugin: showCPInterstitialAd(): .... Ad Not Loaded, Load New CP Ad....- " +
        loadedStaticAd->getAdUnitId());
  // Nothing is shown on this path and the close action is dropped without being called; the load
  // only prepares a later show. A caller that waits for the close should ask HasInterstitialReady
  // first.
  LoadStaticInterstitialAd();
}

// Not a pure query: it can start loads, both for the main slot and, with `checkAny`, for the
// static one. HasInterstitialReady answers without that effect.
bool AdmobMediationWrapper::IsInterstitialAdAvailable(const std::string& adUnitId, bool checkAny) {
  DebugLog::LogFormat("AdsPlugin: IsInterstitialAdAvailable(): - {0} .... CheckAnyAvailable: - {1}",
                      {adUnitId, Flag(checkAny)});
  if (!Ready()) return false;
  if (loadedInterAd) {
    if (loadedInterAd->IsInterstitialAdLoaded()) {
      Log("AdsPlugin: IsInterstitialAdAvailable(): ....Interstitial Ad Available.... " +
          loadedInterAd->getAdUnitId());
      return true;
    }
    // An idle manager without a usable ad is told to load again, for instance after its ad has
    // expired. In floor mode that restarts the list at step 0. The current call still treats the
    // slot as unavailable.
    if (!loadedInterAd->IsInterstitialAdLoading()) LoadInterstitialAd(adUnitId);
  }
  Log("AdsPlugin: IsInterstitialAvailable_Interstitial is NULL...- " + adUnitId);
  return checkAny && IsStaticAdAvailable();
}

bool AdmobMediationWrapper::IsStaticAdAvailable() {
  Log("AdsPlugin: IsStaticAdAvailable(): ");
  if (loadedStaticAd && loadedStaticAd->IsInterstitialAdLoaded()) {
    Log("AdsPlugin: IsStaticAdAvailable(): .... CP Interstitial Ad available for....- " +
        loadedStaticAd->getAdUnitId());
    return true;
  }
  // A load is started only when none is running. LoadInterstitialAd recognises the static id and
  // hands the request to LoadStaticInterstitialAd.
  if (!loadedStaticAd || !loadedStaticAd->IsInterstitialAdLoading())
    LoadInterstitialAd(M::interstitialId_StaticInterId);
  return false;
}

// Only reads state and starts no load, which makes it fit for frequent polling.
bool AdmobMediationWrapper::HasInterstitialReady(bool includeStatic) const {
  if (!Ready()) return false;
  if (loadedInterAd && loadedInterAd->IsInterstitialAdLoaded()) return true;
  return includeStatic && loadedStaticAd && loadedStaticAd->IsInterstitialAdLoaded();
}

void AdmobMediationWrapper::DestroyInterstitialAd() {
  if (!loadedInterAd) return;
  Log("AdsPlugin: destroyInterstitialAd: Interstitial- " + loadedInterAd->getAdUnitId());
  loadedInterAd->DestroyInterstitialAd();
  // Floor mode keeps the manager without its ad, and the next LoadFloorStep reuses it. Otherwise
  // the slot is emptied, so the next load builds a manager for whatever id it is given.
  if (!M::shouldEnableflrMode_Interstitial) loadedInterAd.reset();
}

void AdmobMediationWrapper::DestroyStaticInterstitialAd() {
  if (!loadedStaticAd) return;
  Log("AdsPlugin: DestroyCPInterstitialAd: CPInterstitial- " + loadedStaticAd->getAdUnitId());
  loadedStaticAd->DestroyInterstitialAd();
  loadedStaticAd.reset();
}

// ---------------------------------------------------------------- rewarded video

void AdmobMediationWrapper::LoadRewardedVideoAd(const std::string& adUnitId) {
  Log("AdsPlugin: LoadRewardedAd(): CalledForAdUnit- " + adUnitId);
  if (!Ready()) return;
  // In floor mode the id passed in is ignored; otherwise an empty one is replaced by the default
  // rewarded unit.
  if (M::shouldEnableflrMode_RewadrdVideo)
    LoadFLRRewardedVDAd(0);
  else
    LoadRewardedUnit(loadedRewardedAd, adUnitId.empty() ? M::rewardedVideoId : adUnitId);
}

// The built-in floor list is empty: floor mode then asks the regular unit once.
void AdmobMediationWrapper::LoadFLRRewardedVDAd(int FLR) {
  LoadFloorStep(*this, loadedRewardedAd, M::flr_RewardedVideoIds, FLR, M::rewardedVideoId,
                &W::onFLRRewardedVdlFailedToLoad);
}

void AdmobMediationWrapper::onFLRRewardedVdlFailedToLoad(int FLR) {
  LogFloorFailure<RewardedAdManager>(FLR);
  LoadFLRRewardedVDAd(FLR + 1);
}

bool AdmobMediationWrapper::IsRewardedVideoAdAvailable(const std::string& adUnitId) {
  if (!Ready()) return false;
  // The first query with an empty slot starts a load and answers false. Once a manager exists,
  // this only reports its state, so a failed or expired ad needs a call to LoadRewardedVideoAd.
  if (!loadedRewardedAd) {
    LoadRewardedVideoAd(adUnitId);
    return false;
  }
  return loadedRewardedAd->IsRewardedVideoAdAvailable();
}

bool AdmobMediationWrapper::IsShowingRewardedVideo() const {
  return loadedRewardedAd && loadedRewardedAd->IsRewardedVideoAdShowing();
}

bool AdmobMediationWrapper::HasRewardedVideoReady() const {
  return Ready() && loadedRewardedAd && loadedRewardedAd->IsRewardedVideoAdAvailable();
}

void AdmobMediationWrapper::ShowRewardedVideo(const std::string& adUnitId,
                                              RewardedCloseAction onClose) {
  Log("AdsPlugin: ShowRewardedAd(): Show Called For AdUnit- " + adUnitId);
  // With no manager the call ends here and `onClose` is not called, so callers should not block
  // the game until it arrives.
  if (!loadedRewardedAd) return;
  Log("AdsPlugin: ShowRewardedAd(): Showing Ad For AdUnit- " + adUnitId);
  loadedRewardedAd->ShowRewardedVideoAd(std::move(onClose));
}

// ---------------------------------------------------------------- rewarded interstitial

void AdmobMediationWrapper::LoadRewardedInterstitialAd(const std::string& adUnitId) {
  Log("AdsPlugin: LoadRewardedInterstitialAd(): CalledForAdUnit- " + adUnitId);
  if (!Ready()) return;
  // Follows the same scheme as LoadRewardedVideoAd, with its own switch, list and default id.
  if (M::shouldEnableflrMode_RewardedInterstitial)
    LoadFLRRewardedInterAd(0);
  else
    LoadRewardedUnit(loadedRewardedInterAd,
                     adUnitId.empty() ? M::rewardedInterstitialId : adUnitId);
}

void AdmobMediationWrapper::LoadFLRRewardedInterAd(int FLR) {
  LoadFloorStep(*this, loadedRewardedInterAd, M::flr_RewardedInterIds, FLR,
                M::rewardedInterstitialId, &W::onFLRRewardedInterlFailedToLoad);
}

void AdmobMediationWrapper::onFLRRewardedInterlFailedToLoad(int FLR) {
  LogFloorFailure<RewardedInterAdManager>(FLR);
  LoadFLRRewardedInterAd(FLR + 1);
}

void AdmobMediationWrapper::ShowRewardedInterAd(const std::string& unit,
                                                RewardedInterCloseAction onClose) {
  Log("AdsPlugin: ShowRewardedInterstitialAd(): CalledForAdUnit- " + unit);
  // As with the rewarded video, an empty slot means that `onClose` is dropped uncalled.
  if (loadedRewardedInterAd) loadedRewardedInterAd->ShowRewardedInterAd(std::move(onClose));
}

bool AdmobMediationWrapper::isRewadedInterAdAvailable() const {
  return Ready() && loadedRewardedInterAd && loadedRewardedInterAd->IsRewardedInterAdAvailable();
}

void AdmobMediationWrapper::DestroyRewardedInterAd() {
  // Only the ad goes; the manager stays in the slot, where a floor load can use it again.
  if (loadedRewardedInterAd) loadedRewardedInterAd->DestroyRewardedInterAd();
}

}  // namespace ads
