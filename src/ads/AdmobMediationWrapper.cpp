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
bool Ready() { return M::adsPluginInitialized; }

// The floor id at `index`, or the format's default id where the list has none.
std::string FloorId(const FloorIds& list, int index, const std::string& fallback) {
  if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
  return list[index];
}

// The id of a floor step: an empty first entry falls back to the format's default id
// (asked once); an empty later entry ends the waterfall.
std::string FloorStepId(const FloorIds& list, int index, const std::string& fallback) {
  std::string id = FloorId(list, index, "");
  return id.empty() && index == 0 ? fallback : id;
}

}  // namespace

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
  if (!_instance.get()) _instance = handle<AdmobMediationWrapper>();
}

void AdmobMediationWrapper::OnApplicationPause(bool paused) {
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
  adaptiveBannerAdWidthInDPI = getAdaptiveBannerCustomWidth();
  Log("BANNER: adaptiveBannerAdWidthInDPI " + std::to_string(adaptiveBannerAdWidthInDPI));
  onSDKInitAction = std::move(onPluginInit);
  auto self = handle<AdmobMediationWrapper>();
  AN::Initialize([self](const std::vector<AN::AdapterStatus>& adapters) {
    Log("AdsPlugin:Admob sdkInitialized()");
    eng::Analytics::DesignEvent("AdsPlugin:Admob:initSuccess");
    M::adsPluginInitialized = true;
    if (auto* w = self.get())
      if (auto cb = w->onSDKInitAction) cb();
    if (MediationRemoteSettings::pluginLogsEnabled)
      for (auto& a : adapters)
        Log("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
  });
  Log("AdsPlugin: " + pluginVersion);
}

float AdmobMediationWrapper::getAdaptiveBannerCustomWidth() const {
  float width = static_cast<float>(AN::ScreenWidthPixels());
  Log("BANNER: bannerWidthInPixel " + std::to_string(width));
  if (M::appOrientation == 3) {
    width = std::trunc(width * M::adaptiveBannerScreenRatio);
    Log("BANNER: bannerWidthInPixel_landscape " + std::to_string(width));
  }
  float scale = AN::DeviceScale();
  Log("BANNER: GetDeviceScale " + std::to_string(scale));
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;  // a device that reports 0 divides by 1
  return std::trunc(width / scale);
}

AN::AdSize AdmobMediationWrapper::BannerSize() const {
  return AN::AnchoredAdaptiveBanner(static_cast<int>(adaptiveBannerAdWidthInDPI),
                                    M::appOrientation >= 3);
}

// ---------------------------------------------------------------- banner

void AdmobMediationWrapper::LoadAdaptiveBannereAd() {
  RequestBannerAd(M::shouldEnableflrMode_Banner ? 0 : -1);
}

void AdmobMediationWrapper::LoadAdaptiveBannereAd(int adPosition) {
  DebugLog::LogFormat("AdsPlugin: LoadAdaptiveBannereAd with position:- {0}",
                      {std::to_string(adPosition)});
  M::defaultAdaptiveBNAdPosition = adPosition;
  LoadAdaptiveBannereAd();
}

void AdmobMediationWrapper::RequestBannerAd(int FLR) {
  Log("AdsPlugin: RequestBannerAd()");
  DebugLog::LogFormat("AdsPlugin: RequestBannerAd: ...- Index-{0}", {std::to_string(FLR)});
  if (bannerAd) {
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
  std::string id = FLR < 0 ? M::adaptiveBannerAdUnitId
                           : FloorId(M::flr_SimpleBannerIds, FLR, M::adaptiveBannerAdUnitId);
  if (id.empty()) id = M::adaptiveBannerAdUnitId;  // an empty floor id uses the default
  if (id.empty()) {
    Log("AdsPlugin: RequestBannerAd(): adUnityId is null or empty");
    return;
  }
  Log("AdsPlugin: RequestBannerAd: .... Loading New....- " + id);
  bannerAd = std::make_shared<BannerAdManager>(id, BannerSize(), M::defaultAdaptiveBNAdPosition);
  auto self = handle<AdmobMediationWrapper>();
  bannerAd->LoadBannerAd(FLR, [self](int failed, const std::shared_ptr<BannerAdManager>& b) {
    if (auto* w = self.get()) w->OnFailedToLoadBannerAd(failed, b);
  });
}

void AdmobMediationWrapper::OnFailedToLoadBannerAd(int FLR,
                                                   const std::shared_ptr<BannerAdManager>& prev) {
  const int next = FLR + 1;
  DebugLog::LogFormat("AdsPlugin: OnFailedToLoadBannerAd: ...- Index-{0}", {std::to_string(next)});
  const int position = prev ? prev->adPosition : M::defaultAdaptiveBNAdPosition;
  auto keep = prev;  // the failed manager stays alive to the end of this call
  if (prev) prev->DestroyBannerAd();
  if (bannerAd == prev) bannerAd.reset();
  if (next < static_cast<int>(M::flr_SimpleBannerIds.size())) {
    RequestBannerAd(next);
    return;
  }
  if (M::adaptiveBannerAdUnitId.empty()) return;
  bannerAd = std::make_shared<BannerAdManager>(M::adaptiveBannerAdUnitId, BannerSize(), position);
  bannerAd->LoadBannerAd(-1, {});
}

void AdmobMediationWrapper::ShowBannerAd() {
  Log("AdsPlugin: ShowBannerAd()");
  if (bannerAd)
    bannerAd->ShowAd();
  else
    LoadAdaptiveBannereAd();
}

void AdmobMediationWrapper::HideBannerAd() {
  Log("AdsPlugin: HideBannerAd()");
  if (bannerAd) bannerAd->HideAd();
}

void AdmobMediationWrapper::DestroyBannerAd() {
  if (bannerAd) bannerAd->DestroyBannerAd();
  bannerAd.reset();
}

// ---------------------------------------------------------------- rectangle

void AdmobMediationWrapper::LoadRectangleAd() {
  RequestRectAd(M::shouldEnableflrMode_Banner ? 0 : -1);
}

void AdmobMediationWrapper::LoadRectangleAd(int adPosition) {
  DebugLog::LogFormat("AdsPlugin: LoadRectangleAd with position: position -{0}",
                      {std::to_string(adPosition)});
  M::defalutRectangleAdPosition = adPosition;
  LoadRectangleAd();
}

void AdmobMediationWrapper::RequestRectAd(int FLR) {
  Log("AdsPlugin: RequestRectAd()");
  if (rectAd) {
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
  rectAd->LoadBannerAd(FLR, [self](int failed, const std::shared_ptr<BannerAdManager>& b) {
    if (auto* w = self.get()) w->OnFailedToLoadRectAd(failed, b);
  });
}

void AdmobMediationWrapper::OnFailedToLoadRectAd(int FLR,
                                                 const std::shared_ptr<BannerAdManager>& prev) {
  const int next = FLR + 1;
  DebugLog::LogFormat("AdsPlugin: OnFailedToLoadRectAd: ...- Index-{0}", {std::to_string(next)});
  if (next >= static_cast<int>(M::flr_RectangleIds.size())) return;
  auto keep = prev;
  if (prev) prev->DestroyBannerAd();
  if (rectAd == prev) rectAd.reset();
  RequestRectAd(next);
}

void AdmobMediationWrapper::ShowRectAd() {
  Log("AdsPlugin: ShowRectAd()");
  if (rectAd)
    rectAd->ShowAd();
  else
    LoadRectangleAd();
}

void AdmobMediationWrapper::HideRectAd() {
  Log("AdsPlugin: HideRectAd()");
  if (rectAd) rectAd->HideAd();
}

void AdmobMediationWrapper::DestroyRectAd() {
  if (rectAd) rectAd->DestroyBannerAd();
  rectAd.reset();
}

void AdmobMediationWrapper::ChangeBannerAdPosition(int p) {
  M::defaultAdaptiveBNAdPosition = p;
  if (bannerAd) bannerAd->SetBannerAdPosition(p);
}
void AdmobMediationWrapper::ChangeRectAdPosition(int p) {
  M::defalutRectangleAdPosition = p;
  if (rectAd) rectAd->SetBannerAdPosition(p);
}
int AdmobMediationWrapper::GetAdaptiveBNPosition() const { return M::defaultAdaptiveBNAdPosition; }
int AdmobMediationWrapper::GetRectAdPosition() const { return M::defalutRectangleAdPosition; }
float AdmobMediationWrapper::GetBannerHeight() const {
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
  if (screenOrientation == M::appOrientation) return;
  M::appOrientation = screenOrientation;
  DestroyBannerAd();
  DestroyRectAd();
  adaptiveBannerAdWidthInDPI = getAdaptiveBannerCustomWidth();
}

// ---------------------------------------------------------------- interstitial

void AdmobMediationWrapper::LoadInterstitialAd(const std::string& adUnitId) {
  if (!Ready()) return;
  if (!adUnitId.empty() && adUnitId == M::interstitialId_StaticInterId) {
    LoadStaticInterstitialAd();
    return;
  }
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
  if (FLR >= static_cast<int>(M::flr_InterstitialIds.size())) return;
  const std::string id = FloorStepId(M::flr_InterstitialIds, FLR, M::interstitialId_VideoInterId);
  if (id.empty()) {
    Log("AdsPlugin: LoadFLRInterstitialAd(): adUnityId is null or empty");
    return;
  }
  if (!loadedInterAd) loadedInterAd = std::make_shared<InterstitialAdManager>(id);
  auto self = handle<AdmobMediationWrapper>();
  loadedInterAd->LoadInterstitialAd(id, FLR, [self](int failed) {
    if (auto* w = self.get()) w->onFLRInterstitialFailedToLoad(failed);
  });
}

void AdmobMediationWrapper::onFLRInterstitialFailedToLoad(int FLR) {
  DebugLog::LogFormat("AdsPlugin: onFLRInterstitialFailedToLoad(): with AdUnit: {0}",
                      {std::to_string(FLR)});
  DebugLog::LogFormat("AdsPlugin: onFLRInterstitialFailedToLoad(): with AdUnit: {0}",
                      {std::to_string(FLR + 1)});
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
  loadedStaticAd->LoadInterstitialAd(M::interstitialId_StaticInterId, -1, {});
}

void AdmobMediationWrapper::showInterstitialAd(const std::string& adUnitId,
                                               CloseAction onAdCloseAction) {
  Log("AdsPlugin: showInterstitialAd(): " + adUnitId);
  // A floor-mode ad reports no close to the caller (so it starts no cool-down).
  if (M::shouldEnableflrMode_Interstitial) onAdCloseAction = nullptr;
  if (loadedInterAd && loadedInterAd->IsInterstitialAdLoaded()) {
    Log("AdsPlugin: showAvailableInterstitialAd(): .... Showing Any Loaded Interstitial Ad....- " +
        loadedInterAd->getAdUnitId());
    loadedInterAd->ShowInterstitialAd(std::move(onAdCloseAction));
    return;
  }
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
  LoadStaticInterstitialAd();
}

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
  if (!loadedStaticAd || !loadedStaticAd->IsInterstitialAdLoading())
    LoadInterstitialAd(M::interstitialId_StaticInterId);
  return false;
}

bool AdmobMediationWrapper::HasInterstitialReady(bool includeStatic) const {
  if (!Ready()) return false;
  if (loadedInterAd && loadedInterAd->IsInterstitialAdLoaded()) return true;
  return includeStatic && loadedStaticAd && loadedStaticAd->IsInterstitialAdLoaded();
}

void AdmobMediationWrapper::DestroyInterstitialAd() {
  if (!loadedInterAd) return;
  Log("AdsPlugin: destroyInterstitialAd: Interstitial- " + loadedInterAd->getAdUnitId());
  loadedInterAd->DestroyInterstitialAd();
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
  if (M::shouldEnableflrMode_RewadrdVideo) {
    LoadFLRRewardedVDAd(0);
    return;
  }
  const std::string id = adUnitId.empty() ? M::rewardedVideoId : adUnitId;
  if (id.empty()) {
    Log("AdsPlugin: LoadRewardedAd(): adUnityId is null or empty");
    return;
  }
  if (loadedRewardedAd) {
    DebugLog::LogFormat("AdsPlugin: LoadRewardedAd(): isLoading - {0}",
                        {Flag(loadedRewardedAd->IsRewardedVideoAdLoading())});
    DebugLog::LogFormat("AdsPlugin: LoadRewardedAd(): isLoaded - {0}",
                        {Flag(loadedRewardedAd->IsRewardedVideoAdAvailable())});
    // A manager whose ad is on screen stays: its close still pays.
    if (loadedRewardedAd->IsRewardedVideoAdAvailable() ||
        loadedRewardedAd->IsRewardedVideoAdLoading() ||
        loadedRewardedAd->IsRewardedVideoAdShowing())
      return;
    loadedRewardedAd->DestroyRewardedVideoAd();
    Log("AdsPlugin: LoadRewardedAd(): Destroying previous Rewarded Ad with AdUnit:- " + id);
  }
  Log("AdsPlugin: LoadRewardedAd(): with AdUnit:- " + id);
  loadedRewardedAd = std::make_shared<RewardedAdManager>(id);
  loadedRewardedAd->LoadRewardedVideoAd(id, -1, {});
}

void AdmobMediationWrapper::LoadFLRRewardedVDAd(int FLR) {
  if (FLR >= static_cast<int>(M::flr_RewardedVideoIds.size())) return;
  // The built-in floor list is empty: floor mode then asks the regular unit once.
  const std::string id = FloorStepId(M::flr_RewardedVideoIds, FLR, M::rewardedVideoId);
  if (id.empty()) {
    Log("AdsPlugin: LoadFLRRewardedVDAd(): adUnityId is null or empty");
    return;
  }
  if (!loadedRewardedAd) {
    Log("AdsPlugin: LoadFLRRewardedVDAd(): with AdUnit: " + id);
    loadedRewardedAd = std::make_shared<RewardedAdManager>(id);
  } else {
    DebugLog::LogFormat("AdsPlugin: LoadFLRRewardedVDAd(): isLoading {0}",
                        {Flag(loadedRewardedAd->IsRewardedVideoAdLoading())});
    DebugLog::LogFormat("AdsPlugin: LoadFLRRewardedVDAd(): isLoaded {0}",
                        {Flag(loadedRewardedAd->IsRewardedVideoAdAvailable())});
  }
  auto self = handle<AdmobMediationWrapper>();
  loadedRewardedAd->LoadRewardedVideoAd(id, FLR, [self](int failed) {
    if (auto* w = self.get()) w->onFLRRewardedVdlFailedToLoad(failed);
  });
}

void AdmobMediationWrapper::onFLRRewardedVdlFailedToLoad(int FLR) {
  DebugLog::LogFormat("AdsPlugin: onFLRRewardedVdlFailedToLoad(): with AdUnit: {0}",
                      {std::to_string(FLR)});
  DebugLog::LogFormat("AdsPlugin: onFLRRewardedVdlFailedToLoad(): with AdUnit: {0}",
                      {std::to_string(FLR + 1)});
  LoadFLRRewardedVDAd(FLR + 1);
}

bool AdmobMediationWrapper::IsRewardedVideoAdAvailable(const std::string& adUnitId) {
  if (!Ready()) return false;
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
  if (!loadedRewardedAd) return;
  Log("AdsPlugin: ShowRewardedAd(): Showing Ad For AdUnit- " + adUnitId);
  loadedRewardedAd->ShowRewardedVideoAd(std::move(onClose));
}

// ---------------------------------------------------------------- rewarded interstitial

void AdmobMediationWrapper::LoadRewardedInterstitialAd(const std::string& adUnitId) {
  Log("AdsPlugin: LoadRewardedInterstitialAd(): CalledForAdUnit- " + adUnitId);
  if (!Ready()) return;
  if (M::shouldEnableflrMode_RewardedInterstitial) {
    LoadFLRRewardedInterAd(0);
    return;
  }
  const std::string id = adUnitId.empty() ? M::rewardedInterstitialId : adUnitId;
  if (id.empty()) {
    Log("AdsPlugin: LoadRewardedAd(): adUnityId is null or empty");
    return;
  }
  // The lines of this path are the rewarded video's.
  if (loadedRewardedInterAd) {
    DebugLog::LogFormat("AdsPlugin: LoadRewardedAd(): isLoading - {0}",
                        {Flag(loadedRewardedInterAd->IsRewardedInterAdLoading())});
    DebugLog::LogFormat("AdsPlugin: LoadRewardedAd(): isLoaded - {0}",
                        {Flag(loadedRewardedInterAd->IsRewardedInterAdAvailable())});
    if (loadedRewardedInterAd->IsRewardedInterAdAvailable() ||
        loadedRewardedInterAd->IsRewardedInterAdLoading())
      return;
    loadedRewardedInterAd->DestroyRewardedInterAd();
    Log("AdsPlugin: LoadRewardedAd(): Destroying previous Rewarded Ad with AdUnit:- " + id);
  }
  Log("AdsPlugin: LoadRewardedAd(): with AdUnit:- " + id);
  loadedRewardedInterAd = std::make_shared<RewardedInterAdManager>(id);
  loadedRewardedInterAd->LoadRewardedInterAd(id, -1, {});
}

void AdmobMediationWrapper::LoadFLRRewardedInterAd(int FLR) {
  if (FLR >= static_cast<int>(M::flr_RewardedInterIds.size())) return;
  const std::string id = FloorStepId(M::flr_RewardedInterIds, FLR, M::rewardedInterstitialId);
  if (id.empty()) {
    Log("AdsPlugin: LoadFLRRewardedInterAd(): adUnityId is null or empty");
    return;
  }
  if (!loadedRewardedInterAd) {
    Log("AdsPlugin: LoadFLRRewardedVDAd(): with AdUnit: " + id);
    loadedRewardedInterAd = std::make_shared<RewardedInterAdManager>(id);
  } else {
    DebugLog::LogFormat("AdsPlugin: LoadFLRRewardedInterAd(): isLoading {0}",
                        {Flag(loadedRewardedInterAd->IsRewardedInterAdLoading())});
    DebugLog::LogFormat("AdsPlugin: LoadFLRRewardedInterAd(): isLoaded {0}",
                        {Flag(loadedRewardedInterAd->IsRewardedInterAdAvailable())});
  }
  auto self = handle<AdmobMediationWrapper>();
  loadedRewardedInterAd->LoadRewardedInterAd(id, FLR, [self](int failed) {
    if (auto* w = self.get()) w->onFLRRewardedInterlFailedToLoad(failed);
  });
}

void AdmobMediationWrapper::onFLRRewardedInterlFailedToLoad(int FLR) {
  DebugLog::LogFormat("AdsPlugin: onFLRRewardedInterlFailedToLoad(): with AdUnit: {0}",
                      {std::to_string(FLR)});
  DebugLog::LogFormat("AdsPlugin: onFLRRewardedInterlFailedToLoad(): with AdUnit: {0}",
                      {std::to_string(FLR + 1)});
  LoadFLRRewardedInterAd(FLR + 1);
}

void AdmobMediationWrapper::ShowRewardedInterAd(const std::string& unit,
                                                RewardedInterCloseAction onClose) {
  Log("AdsPlugin: ShowRewardedInterstitialAd(): CalledForAdUnit- " + unit);
  if (loadedRewardedInterAd) loadedRewardedInterAd->ShowRewardedInterAd(std::move(onClose));
}

bool AdmobMediationWrapper::isRewadedInterAdAvailable() const {
  return Ready() && loadedRewardedInterAd && loadedRewardedInterAd->IsRewardedInterAdAvailable();
}

void AdmobMediationWrapper::DestroyRewardedInterAd() {
  if (loadedRewardedInterAd) loadedRewardedInterAd->DestroyRewardedInterAd();
}

}  // namespace ads
