// The process-wide ad settings: which ad SDK serves each format, the ad unit ids of both
// SDKs, floor modes, ad lifetimes, banner placement and the run-time flags the ad code
// sets and clears. Built-in defaults below; remote configuration replaces part of them
// after each fetch (RemoteMediationSettings, RemoteAdsTypeMediation).
//
//   if (ads::MediationSettings::MediationForBanner == ads::AdsMedaitionType::Max) ...
//   facade.ShowRewardedVideo(ads::MediationSettings::rewardedVideoId, onClose);
#pragma once

#include <array>
#include <string>

namespace ads {

// Stored as an int: 0 the ad-network SDK serves the format, 1 the ad-mediation SDK.
enum class AdsMedaitionType : int { Admob = 0, Max = 1 };

using FloorIds = std::array<std::string, 3>;

struct MediationSettings {
  // Lifetimes of loaded ad-network ads, in minutes.
  static inline double bannerRefreshRate = 2;
  static inline double interstitialRefreshRate = 60;
  static inline double rewardedVDRefreshRate = 60;
  static inline double rewardedInterRefreshRate = 60;
  // Ad-network position codes: 0 top, 1 bottom, 2 top-left, 3 top-right, 4 bottom-left,
  // 5 bottom-right, 6 center.
  static inline int defaultAdaptiveBNAdPosition = 4;
  static inline int defalutRectangleAdPosition = 5;

  static inline bool adsPluginInitialized = false;
  static inline bool shouldEnableflrMode_Banner = false;
  static inline bool shouldEnableflrMode_Interstitial = false;
  static inline bool shouldEnableflrMode_RewadrdVideo = false;
  static inline bool shouldEnableflrMode_RewardedInterstitial = false;
  static inline bool shouldShowOpenAd = true;
  static inline bool shouldShowAppOpenOnLoad = false;
  static inline bool RestrictInterAdAfterOpenAd = false;
  static inline bool hasShownAppOpenAdonLaunch = false;
  static inline bool canShowAlternativeAds = false;
  static inline bool enableOpenAd = true;
  static inline bool enableOpenAdOnLaunch = true;
  // Screen orientation code: 1 portrait, 2 portrait upside down, 3 landscape left,
  // 4 landscape right.
  static inline int appOrientation = 3;
  static inline float adaptiveBannerScreenRatio = 0.6f;

  static inline AdsMedaitionType MedationForAppOpen = AdsMedaitionType::Admob;
  static inline AdsMedaitionType MediationForInterstitial = AdsMedaitionType::Admob;
  static inline AdsMedaitionType MediationForReweardedVideo = AdsMedaitionType::Admob;
  static inline AdsMedaitionType MediationForBanner = AdsMedaitionType::Admob;
  static inline AdsMedaitionType MediationForRect = AdsMedaitionType::Admob;

  // Ad-network unit ids.
  static inline std::string launchAppOpenAdId = "adnet-unit-7301846259043117/4107385291";
  static inline std::string adaptiveBannerAdUnitId = "adnet-unit-7301846259043117/4107385292";
  static inline std::string rectangleAdUnitId = "adnet-unit-7301846259043117/4107385293";
  static inline std::string rewardedVideoId = "adnet-unit-7301846259043117/4107385294";
  static inline std::string rewardedInterstitialId = "adnet-unit-7301846259043117/4107385295";
  static inline std::string interstitialId_VideoInterId = "adnet-unit-7301846259043117/4107385296";
  static inline std::string interstitialId_StaticInterId = "adnet-unit-7301846259043117/4107385297";
  static inline FloorIds flr_InterstitialIds = {"adnet-unit-7301846259043117/5207385201",
                                                "adnet-unit-7301846259043117/5207385202",
                                                "adnet-unit-7301846259043117/5207385203"};
  static inline FloorIds flr_SimpleBannerIds = {"adnet-unit-7301846259043117/5207385211",
                                                "adnet-unit-7301846259043117/5207385212",
                                                "adnet-unit-7301846259043117/5207385213"};
  static inline FloorIds flr_RectangleIds = {"adnet-unit-7301846259043117/5207385221",
                                             "adnet-unit-7301846259043117/5207385222",
                                             "adnet-unit-7301846259043117/5207385223"};
  static inline FloorIds flr_RewardedVideoIds = {"", "", ""};
  static inline FloorIds flr_RewardedInterIds = {"", "", ""};

  // Ad-mediation SDK: its key (a secret: read from the settings file on first use, never
  // logged) and its 16-hex unit ids. Position codes: 0 top-left, 1 top-center,
  // 2 top-right, 3 centered, 4 center-left, 5 center-right, 6 bottom-left,
  // 7 bottom-center, 8 bottom-right.
  static inline std::string Max_Sdk_Key;
  static inline std::string Max_bannerAdUnitId = "6f1c2a9e04b3d785";
  static inline std::string Max_AppOpenAdUnitId = "a83d5e10c7f2b946";
  static inline int Max_bannerPosition = 7;
  static inline std::string Max_rectAdUnitId = "3b9e7d2c58a0f461";
  static inline int Max_rectbannerPosition = 8;
  static inline std::string Max_adUnitId_Interstitial = "d4a06f8b1e93c752";
  static inline std::string Max_adUnitId_Rewarded = "5c72e9a3b0d18f64";

  // Accepted from remote documents and kept; nothing consults them.
  static inline bool shouldEnableflrMode_OpenAd = false;
  static inline bool shouldLoadNShowOpenAd = false;
  static inline bool enableOpenAdOnPause = false;
  static inline std::string applicationId;
  static inline std::string pauseAppOpenAdId;
  static inline std::string nativeAdUnitId;
  static inline FloorIds flr_OpenAdslIds = {"", "", ""};

  // Reads the built-in ad-mediation key from content/ads_settings.json when it is still
  // empty (a missing file is logged once and leaves it empty).
  static void LoadBuiltInKey();
  // Every field back to its built-in value (tests, and a fresh start of the ad layer).
  static void Reset();
  // The run-time flags back to their start values; a new facade starts from them.
  static void ResetRuntimeFlags();
};

}  // namespace ads
