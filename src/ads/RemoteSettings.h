// Remote values of the ad layer. MediationRemoteSettings registers defaults for the nine
// "vep_" keys and, after every fetch, reads them back into its live values and into
// MediationSettings through the two JSON documents: RemoteAdsTypeMediation (the network
// of each format) and RemoteMediationSettings (the full set of ad unit settings). The
// three components sit on the persistent RemoteValues object, so a fetch that completes
// after any scene change still finds them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace ads {

class MediationRemoteSettings : public eng::Behaviour<MediationRemoteSettings> {
 public:
  static inline eng::Handle<MediationRemoteSettings> instnce;
  // The ad layer's debug log switch; nothing sets it at run time.
  static inline bool pluginLogsEnabled = false;
  static inline const std::string GameKeyPrefix = "vep_";

  static inline const std::string mediationSettingsKey = GameKeyPrefix + "mediationSettings";
  static inline const std::string openAdOnLaunchWaitTimeKey =
      GameKeyPrefix + "OpenAdOnLaunchWaitTimeKey";
  static inline const std::string enableAdsInspectorKey = GameKeyPrefix + "EnableAdsInspectorKey";
  static inline const std::string restrictInterAdAfterOpenAdKey =
      GameKeyPrefix + "RestrictInterAdAfterOpenAdKey";
  static inline const std::string interstitialCoolDownTimeKey =
      GameKeyPrefix + "InterstitialCoolDownTimeKey";
  static inline const std::string alternativeInterstitialCoolDownTimeKey =
      GameKeyPrefix + "AlternativeInterstitialCoolDownTimeKey";
  static inline const std::string canShowAlternateAdsKey = GameKeyPrefix + "CanShowAlternateAds";
  static inline const std::string adsTypeKey = GameKeyPrefix + "AdsType";
  static inline const std::string enableMaxAdaptiveKey = GameKeyPrefix + "EnableMaxAdaptive";

  // Live values (named default/defalut although fetched values overwrite them).
  static inline float defalut_OpenAdOnLaunchWaitTime = 10;
  static inline bool default_EnableAdsInspector = false;
  static inline bool default_RestrictInterAdAfterOpenAd = true;
  static inline float defalut_InterstitialCoolDownTime = 10;
  static inline float defalut_AlternativeInterstitialCoolDownTime = 1;
  static inline bool default_EnableAlternateInterAds = true;
  static inline bool default_EnableMaxAdaptive = false;

  void Awake() override;

  // Adds the nine keys with the current live values (the two documents with "").
  static void setDefaultValues(std::map<std::string, std::string>& defaults);
  // Reads every key back from the service and applies it, each value checked first.
  static void UpdateValuesAfterFirebsae();
  // The live values back to their built-in ones (tests).
  static void ResetLiveValues();
};

// Per-format network choice, as the "vep_AdsType" document holds it.
struct RemoteAds {
  int MedationForAppOpen = 0;
  int MediationForInterstitial = 0;
  int MediationForReweardedVideo = 0;
  int MediationForBanner = 0;
  int MediationForRect = 0;
};

class RemoteAdsTypeMediation : public eng::Behaviour<RemoteAdsTypeMediation> {
 public:
  static inline eng::Handle<RemoteAdsTypeMediation> instnce;
  std::string JSON_ADS_TYPE_SETTINGS;
  std::optional<RemoteAds> remoteAds;
  void Awake() override { instnce = handle<RemoteAdsTypeMediation>(); }
  void UpdateValuesFromJson();
  void UpdateValuesToMediationSettings();
};

// The 42-field ad settings document of "vep_mediationSettings" (and of JsonCreater).
struct MediationData {
  double bannerRefreshRate = 2;
  double interstitialRefreshRate = 60;
  double rewardedVDRefreshRate = 60;
  double rewardedInterRefreshRate = 60;
  int defaultAdaptiveBNAdPosition = 4;
  int defalutRectangleAdPosition = 5;
  bool shouldEnableflrMode_Banner = false;
  bool shouldEnableflrMode_Interstitial = false;
  bool shouldEnableflrMode_RewadrdVideo = false;
  bool shouldEnableflrMode_RewardedInterstitial = false;
  bool shouldEnableflrMode_OpenAd = false;
  bool shouldShowOpenAd = false;
  bool shouldLoadNShowOpenAd = false;
  bool enableOpenAd = false;
  bool enableOpenAdOnLaunch = false;
  bool enableOpenAdOnPause = false;
  int appOrientation = 3;
  double adaptiveBannerScreenRatio = 0.6;
  std::string applicationId;
  std::string launchAppOpenAdId;
  std::string pauseAppOpenAdId;
  std::string adaptiveBannerAdUnitId;
  std::string rectangleAdUnitId;
  std::string rewardedVideoId;
  std::string rewardedInterstitialId;
  std::string interstitialId_VideoInterId;
  std::string interstitialId_StaticInterId;
  std::string nativeAdUnitId;
  std::vector<std::string> flr_InterstitialIds{"", "", ""};
  std::vector<std::string> flr_SimpleBannerIds{"", "", ""};
  std::vector<std::string> flr_RectangleIds{"", "", ""};
  std::vector<std::string> flr_RewardedVideoIds{"", "", ""};
  std::vector<std::string> flr_RewardedInterIds{"", "", ""};
  std::vector<std::string> flr_OpenAdslIds{"", "", ""};
  std::string Max_Sdk_Key;
  std::string Max_AppOpenAdUnitId;
  std::string Max_bannerAdUnitId;
  int Max_bannerPosition = 0;
  std::string Max_rectAdUnitId;
  int Max_rectbannerPosition = 0;
  std::string Max_adUnitId_Interstitial;
  std::string Max_adUnitId_Rewarded;
};

// Parses a document; nullopt for "", "null" or any malformed text. Keys the document
// leaves out keep the record's construction defaults.
std::optional<MediationData> ParseMediationData(const std::string& text);
std::optional<RemoteAds> ParseRemoteAds(const std::string& text);
// One JSON object with the 42 fields in record order; `maskKey` writes the SDK key masked.
std::string MediationDataJson(const MediationData& d, bool maskKey);

class RemoteMediationSettings : public eng::Behaviour<RemoteMediationSettings> {
 public:
  static inline eng::Handle<RemoteMediationSettings> Instance;
  std::string JSON_MED_SETTINGS;
  std::optional<MediationData> mediationData;
  void Awake() override { Instance = handle<RemoteMediationSettings>(); }
  void UpdateValuesFromJson();
  void UpdateValuesToMediationSettings();
};

// Developer tool: writes the current settings as "/RemoteMediation.JSON" under the data
// folder, in the format RemoteMediationSettings reads. Only a development build writes.
class JsonCreater : public eng::Behaviour<JsonCreater> {
 public:
  std::string path;
  MediationData mediationData;
  void CreateJson();
  void AssignIdsToObject();
};

}  // namespace ads
