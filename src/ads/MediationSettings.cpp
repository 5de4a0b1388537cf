/*
 * Resets the process-wide ad settings from copies taken at program start and loads the
 * ad-mediation key on demand. Each list of references serves twice: it is read once to take the
 * copy and later assigned to, which writes through into the live fields. The key belongs to the
 * full list, so Reset empties it too and the next LoadBuiltInKey reads the file again.
 */
#include "ads/MediationSettings.h"

#include <tuple>

#include "platform/application.h"
#include "platform/json.h"

namespace ads {

namespace {

using M = MediationSettings;

// Every setting, listed once: Reset copies the built-in values back through it.
auto AllFields() {
  // A setting left out of this list would keep its changed value through Reset.
  return std::tie(
      M::bannerRefreshRate, M::interstitialRefreshRate, M::rewardedVDRefreshRate,
      M::rewardedInterRefreshRate, M::defaultAdaptiveBNAdPosition, M::defalutRectangleAdPosition,
      M::adsPluginInitialized, M::shouldEnableflrMode_Banner, M::shouldEnableflrMode_Interstitial,
      M::shouldEnableflrMode_RewadrdVideo, M::shouldEnableflrMode_RewardedInterstitial,
      M::shouldShowOpenAd, M::shouldShowAppOpenOnLoad, M::RestrictInterAdAfterOpenAd,
      M::hasShownAppOpenAdonLaunch, M::canShowAlternativeAds, M::enableOpenAd,
      M::enableOpenAdOnLaunch, M::appOrientation, M::adaptiveBannerScreenRatio,
      M::MedationForAppOpen, M::MediationForInterstitial, M::MediationForReweardedVideo,
      M::MediationForBanner, M::MediationForRect, M::launchAppOpenAdId, M::adaptiveBannerAdUnitId,
      M::rectangleAdUnitId, M::rewardedVideoId, M::rewardedInterstitialId,
      M::interstitialId_VideoInterId, M::interstitialId_StaticInterId, M::flr_InterstitialIds,
      M::flr_SimpleBannerIds, M::flr_RectangleIds, M::flr_RewardedVideoIds, M::flr_RewardedInterIds,
      M::Max_Sdk_Key, M::Max_bannerAdUnitId, M::Max_AppOpenAdUnitId, M::Max_bannerPosition,
      M::Max_rectAdUnitId, M::Max_rectbannerPosition, M::Max_adUnitId_Interstitial,
      M::Max_adUnitId_Rewarded, M::shouldEnableflrMode_OpenAd, M::shouldLoadNShowOpenAd,
      M::enableOpenAdOnPause, M::applicationId, M::pauseAppOpenAdId, M::nativeAdUnitId,
      M::flr_OpenAdslIds);
}

auto RuntimeFlags() {
  // shouldShowOpenAd is also a field of the remote document, so ResetRuntimeFlags puts its start
  // value back over a remote one.
  return std::tie(M::adsPluginInitialized, M::shouldShowOpenAd, M::shouldShowAppOpenOnLoad,
                  M::RestrictInterAdAfterOpenAd, M::hasShownAppOpenAdonLaunch,
                  M::canShowAlternativeAds);
}

template <class Tie>
struct Values;
// Strips the references from the tie's type. A copy that kept T& would follow the live fields, and
// a reset would assign them to themselves.
template <class... T>
struct Values<std::tuple<T&...>> {
  using type = std::tuple<T...>;
};

// Taken during static initialisation, after the header's inline fields (they are
// defined before this in this file), before anything can change them.
const Values<decltype(AllFields())>::type kBuiltIn = AllFields();
const Values<decltype(RuntimeFlags())>::type kStartFlags = RuntimeFlags();

}  // namespace

void MediationSettings::LoadBuiltInKey() {
  // A key that is already set, for instance by a remote document, wins over the file.
  if (!Max_Sdk_Key.empty()) return;
  static bool reported = false;
  try {
    eng::Json j = eng::LoadContentJson("ads_settings.json");
    Max_Sdk_Key = eng::JsonReader(j, "content/ads_settings.json").String("max_sdk_key");
  } catch (const eng::ContentError& e) {
    // The key is still empty here, so a later call tries the file again, without a second warning.
    if (!reported) eng::Log::Warning(e.what());
    reported = true;
  }
}

void MediationSettings::Reset() { AllFields() = kBuiltIn; }

void MediationSettings::ResetRuntimeFlags() { RuntimeFlags() = kStartFlags; }

}  // namespace ads
