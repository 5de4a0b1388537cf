/*
 * Turns fetched remote configuration into live ad settings, and live settings back into a JSON
 * document for developers. EachField pairs each document field with its setting, and small
 * visitors passed to it do the parsing, the checked copying, the reverse copying and the writing,
 * so they agree on names and order. UpdateValuesAfterFirebsae drives a fetch: it reads the plain
 * switches and numbers through the LiveValue tables and hands the two documents to their holders.
 * A holder replaces its record only after the whole text has parsed, then copies the record into
 * MediationSettings.
 */
#include "ads/RemoteSettings.h"

#include <cmath>
#include <fstream>

#include "ads/DebugLog.h"
#include "ads/MediationSettings.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/remote_config.h"

namespace ads {

namespace {

using M = MediationSettings;
using R = MediationRemoteSettings;

// Every field of the document with the setting of the same name, in record order.
template <class D, class F>
void EachField(D& d, F&& f) {
  // The name is both the JSON key and the lookup key of BoundsOf and FloorDefault. Renaming it in
  // one place only would drop the range check or the padding id without an error.
  f("bannerRefreshRate", d.bannerRefreshRate, M::bannerRefreshRate);
  f("interstitialRefreshRate", d.interstitialRefreshRate, M::interstitialRefreshRate);
  f("rewardedVDRefreshRate", d.rewardedVDRefreshRate, M::rewardedVDRefreshRate);
  f("rewardedInterRefreshRate", d.rewardedInterRefreshRate, M::rewardedInterRefreshRate);
  f("defaultAdaptiveBNAdPosition", d.defaultAdaptiveBNAdPosition, M::defaultAdaptiveBNAdPosition);
  f("defalutRectangleAdPosition", d.defalutRectangleAdPosition, M::defalutRectangleAdPosition);
  f("shouldEnableflrMode_Banner", d.shouldEnableflrMode_Banner, M::shouldEnableflrMode_Banner);
  f("shouldEnableflrMode_Interstitial", d.shouldEnableflrMode_Interstitial,
    M::shouldEnableflrMode_Interstitial);
  f("shouldEnableflrMode_RewadrdVideo", d.shouldEnableflrMode_RewadrdVideo,
    M::shouldEnableflrMode_RewadrdVideo);
  f("shouldEnableflrMode_RewardedInterstitial", d.shouldEnableflrMode_RewardedInterstitial,
    M::shouldEnableflrMode_RewardedInterstitial);
  f("shouldEnableflrMode_OpenAd", d.shouldEnableflrMode_OpenAd, M::shouldEnableflrMode_OpenAd);
  f("shouldShowOpenAd", d.shouldShowOpenAd, M::shouldShowOpenAd);
  f("shouldLoadNShowOpenAd", d.shouldLoadNShowOpenAd, M::shouldLoadNShowOpenAd);
  f("enableOpenAd", d.enableOpenAd, M::enableOpenAd);
  f("enableOpenAdOnLaunch", d.enableOpenAdOnLaunch, M::enableOpenAdOnLaunch);
  f("enableOpenAdOnPause", d.enableOpenAdOnPause, M::enableOpenAdOnPause);
  f("appOrientation", d.appOrientation, M::appOrientation);
  f("adaptiveBannerScreenRatio", d.adaptiveBannerScreenRatio, M::adaptiveBannerScreenRatio);
  f("applicationId", d.applicationId, M::applicationId);
  f("launchAppOpenAdId", d.launchAppOpenAdId, M::launchAppOpenAdId);
  f("pauseAppOpenAdId", d.pauseAppOpenAdId, M::pauseAppOpenAdId);
  f("adaptiveBannerAdUnitId", d.adaptiveBannerAdUnitId, M::adaptiveBannerAdUnitId);
  f("rectangleAdUnitId", d.rectangleAdUnitId, M::rectangleAdUnitId);
  f("rewardedVideoId", d.rewardedVideoId, M::rewardedVideoId);
  f("rewardedInterstitialId", d.rewardedInterstitialId, M::rewardedInterstitialId);
  f("interstitialId_VideoInterId", d.interstitialId_VideoInterId, M::interstitialId_VideoInterId);
  f("interstitialId_StaticInterId", d.interstitialId_StaticInterId,
    M::interstitialId_StaticInterId);
  f("nativeAdUnitId", d.nativeAdUnitId, M::nativeAdUnitId);
  // The floor lists must stay below the single ids. CopyToSettings pads a short list from the live
  // single id, which by now already holds the value from the same document.
  f("flr_InterstitialIds", d.flr_InterstitialIds, M::flr_InterstitialIds);
  f("flr_SimpleBannerIds", d.flr_SimpleBannerIds, M::flr_SimpleBannerIds);
  f("flr_RectangleIds", d.flr_RectangleIds, M::flr_RectangleIds);
  f("flr_RewardedVideoIds", d.flr_RewardedVideoIds, M::flr_RewardedVideoIds);
  f("flr_RewardedInterIds", d.flr_RewardedInterIds, M::flr_RewardedInterIds);
  f("flr_OpenAdslIds", d.flr_OpenAdslIds, M::flr_OpenAdslIds);
  f("Max_Sdk_Key", d.Max_Sdk_Key, M::Max_Sdk_Key);
  f("Max_AppOpenAdUnitId", d.Max_AppOpenAdUnitId, M::Max_AppOpenAdUnitId);
  f("Max_bannerAdUnitId", d.Max_bannerAdUnitId, M::Max_bannerAdUnitId);
  f("Max_bannerPosition", d.Max_bannerPosition, M::Max_bannerPosition);
  f("Max_rectAdUnitId", d.Max_rectAdUnitId, M::Max_rectAdUnitId);
  f("Max_rectbannerPosition", d.Max_rectbannerPosition, M::Max_rectbannerPosition);
  f("Max_adUnitId_Interstitial", d.Max_adUnitId_Interstitial, M::Max_adUnitId_Interstitial);
  f("Max_adUnitId_Rewarded", d.Max_adUnitId_Rewarded, M::Max_adUnitId_Rewarded);
}

struct Bounds {
  double lo, hi;
  // True when lo itself is not allowed, as for a screen ratio of 0.
  bool loOpen;
};

// Sane ranges of the numbers a remote document may set.
std::optional<Bounds> BoundsOf(const std::string& name) {
  static const std::map<std::string, Bounds> table = {
      {"bannerRefreshRate", {0.1, 1440, false}},
      {"interstitialRefreshRate", {0.1, 1440, false}},
      {"rewardedVDRefreshRate", {0.1, 1440, false}},
      {"rewardedInterRefreshRate", {0.1, 1440, false}},
      {"defaultAdaptiveBNAdPosition", {0, 6, false}},
      {"defalutRectangleAdPosition", {0, 6, false}},
      {"appOrientation", {1, 4, false}},
      {"adaptiveBannerScreenRatio", {0, 1, true}},
      {"Max_bannerPosition", {0, 8, false}},
      {"Max_rectbannerPosition", {0, 8, false}},
  };
  auto it = table.find(name);
  // A name without an entry has no limits, and CopyToSettings::Number then accepts its value as it
  // is.
  if (it == table.end()) return std::nullopt;
  return it->second;
}

bool InBounds(double v, const Bounds& b) {
  // The finite test turns away NaN and infinities. For the screen ratio {0, 1, open}, 0 fails
  // while 0.6 and 1 pass; for a position {0, 8, closed}, 0 and 8 pass and 9 fails.
  return std::isfinite(v) && (b.loOpen ? v > b.lo : v >= b.lo) && v <= b.hi;
}

// The id a floor list is padded with when it has fewer than three entries.
const std::string& FloorDefault(const std::string& name) {
  static const std::string none;
  // Reads the live setting at the time of the call, so the result depends on whether the single id
  // has been updated yet.
  if (name == "flr_InterstitialIds") return M::interstitialId_VideoInterId;
  if (name == "flr_SimpleBannerIds") return M::adaptiveBannerAdUnitId;
  if (name == "flr_RectangleIds") return M::rectangleAdUnitId;
  if (name == "flr_RewardedVideoIds") return M::rewardedVideoId;
  if (name == "flr_RewardedInterIds") return M::rewardedInterstitialId;
  if (name == "flr_OpenAdslIds") return M::launchAppOpenAdId;
  return none;
}

void Rejected(const std::string& name, const std::string& value) {
  eng::Log::Warning("MediationSettings: remote " + name + " = " + value +
                    " is out of range; the previous value stays");
}

// Writes one document field into its setting. The overload is picked by the type of the setting,
// since a non-const reference binds only to its own type. Only numbers are checked; a rejected one
// leaves its own setting alone while the other fields are still copied.
struct CopyToSettings {
  template <class T>
  void Number(const char* name, T value, T& setting) {
    if (auto b = BoundsOf(name); b && !InBounds(static_cast<double>(value), *b)) {
      Rejected(name, std::to_string(value));
      return;
    }
    setting = value;
  }
  void operator()(const char* name, double v, double& s) { Number(name, v, s); }
  void operator()(const char* name, int v, int& s) { Number(name, v, s); }
  void operator()(const char* name, double v, float& s) {
    // Narrowed before the check, so the bounds apply to the value that is stored: 1e-50 becomes 0
    // as a float and is rejected by the open lower bound.
    float f = static_cast<float>(v);
    Number(name, f, s);
  }
  void operator()(const char*, bool v, bool& s) { s = v; }
  void operator()(const char* name, const std::string& v, std::string& s) {
    // A key written masked (by JsonCreater) is no key: the current one stays.
    if (std::string(name) == "Max_Sdk_Key" && v.find('*') != std::string::npos) return;
    // Other text is copied unchecked, an empty string included. An empty key makes the next
    // LoadBuiltInKey read the settings file.
    s = v;
  }
  void operator()(const char* name, const std::vector<std::string>& v, FloorIds& s) {
    if (v.size() != s.size())
      eng::Log::Warning(std::string("MediationSettings: remote ") + name + " has " +
                        std::to_string(v.size()) + " ids; three are used");
    // Fills all three slots whatever the list's length. For flr_RectangleIds, {a, b} gives a, b
    // and rectangleAdUnitId; an empty list gives rectangleAdUnitId three times; of five ids the
    // last two are dropped.
    for (size_t i = 0; i < s.size(); ++i) s[i] = i < v.size() ? v[i] : FloorDefault(name);
  }
};

// The reverse of CopyToSettings. The template needs the same type on both sides, so the float
// ratio and the fixed-size floor lists have overloads of their own.
struct ReadFromSettings {
  template <class T>
  void operator()(const char*, T& d, const T& s) {
    d = s;
  }
  void operator()(const char*, double& d, const float& s) { d = s; }
  void operator()(const char*, std::vector<std::string>& d, const FloorIds& s) {
    d.assign(s.begin(), s.end());
  }
};

// Throws nlohmann's type error on a field of the wrong kind: the parse fails as a whole.
struct ReadFromJson {
  // A reference, so the parsed document must outlive the visitor.
  const eng::Json& j;
  template <class T, class S>
  void operator()(const char* name, T& d, const S&) {
    // An absent field keeps the value the record was constructed with. A field that is present but
    // null is not absent: it fails the type check below.
    if (!j.contains(name)) return;
    const eng::Json& v = j.at(name);
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) throw std::invalid_argument(name);
    } else if constexpr (std::is_same_v<T, int>) {
      // Checked before get, because nlohmann's get<int> would turn 2.7 into 2 and true into 1.
      // Even 2.0 is refused here, while a double field accepts a plain 60.
      if (!v.is_number_integer()) throw std::invalid_argument(name);
    } else if constexpr (std::is_same_v<T, double>) {
      if (!v.is_number()) throw std::invalid_argument(name);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) throw std::invalid_argument(name);
    } else {
      // What remains are the id lists. Each element is checked, so one number among the ids
      // rejects the document.
      if (!v.is_array()) throw std::invalid_argument(name);
      for (auto& e : v)
        if (!e.is_string()) throw std::invalid_argument(name);
    }
    d = v.get<T>();
  }
};

bool NoDocument(const std::string& text) { return text.empty() || text == "null"; }

std::string Masked(const std::string& secret) {
  // Too short to show two characters at each end, so nothing of it is shown. Longer secrets keep
  // their length: "abcdefgh" becomes "ab****gh". A secret that is not empty gets at least one '*',
  // the mark by which CopyToSettings recognises a masked key.
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return secret.substr(0, 2) + std::string(secret.size() - 4, '*') +
         secret.substr(secret.size() - 2);
}

void RemoteLog(const std::string& msg) { eng::Log::Info("RemoteConfig::" + msg); }

// The service's value; documents and long values (ids, keys) are logged by length only.
eng::RemoteConfig::Value Get(const std::string& key) {
  eng::RemoteConfig::Value v = eng::RemoteConfig::GetValue(key);
  // The two documents count as secret at any length, since the settings document can carry the
  // ad-mediation key. For the other keys a value of 64 characters is still logged in full, one of
  // 65 is not.
  const bool secret = key == R::mediationSettingsKey || key == R::adsTypeKey || v.text.size() > 64;
  if (secret)
    RemoteLog("Getting Remote Value for Key: " + key + " Value: (" + std::to_string(v.text.size()) +
              " characters)");
  else
    RemoteLog("Getting Remote Value for Key: " + key + " Value:" + v.text);
  return v;
}

// A plain remote value: its key and its live value, a switch or a number. A fetched
// number outside `range` (or not a number) is logged and the live value stays. `builtIn`
// is the value the program starts with.
struct LiveValue {
  // A reference to the key string, which must live as long as the record.
  const std::string& key;
  // Either flag or number is set and the other is null; the functions that use a record test flag
  // to tell which kind it is.
  bool* flag;
  float* number;
  Bounds range;
  float builtIn;
};

LiveValue Switch(const std::string& key, bool& live) {
  // The last member copies the live value when the table is built, during static initialisation,
  // so later changes do not reach it. A switch is stored as 1 or 0.
  return {key, &live, nullptr, {}, live ? 1.f : 0.f};
}
LiveValue Number(const std::string& key, float& live, float hi) {
  // Both ends of the range are allowed, so 0 is a valid setting for these numbers.
  return {key, nullptr, &live, {0, hi, false}, live};
}

// In the order they are read back: these before the network choice, the later ones
// between it and the settings document.
const LiveValue kFirstValues[] = {
    Switch(R::enableAdsInspectorKey, R::default_EnableAdsInspector),
    Number(R::openAdOnLaunchWaitTimeKey, R::defalut_OpenAdOnLaunchWaitTime, 60),
    Switch(R::enableMaxAdaptiveKey, R::default_EnableMaxAdaptive),
};
// A value listed in neither table gets no default, is not read back after a fetch and is not
// restored by ResetLiveValues.
const LiveValue kLaterValues[] = {
    Switch(R::restrictInterAdAfterOpenAdKey, R::default_RestrictInterAdAfterOpenAd),
    Switch(R::canShowAlternateAdsKey, R::default_EnableAlternateInterAds),
    Number(R::interstitialCoolDownTimeKey, R::defalut_InterstitialCoolDownTime, 3600),
    Number(R::alternativeInterstitialCoolDownTimeKey,
           R::defalut_AlternativeInterstitialCoolDownTime, 3600),
};

template <class F>
void EachLiveValue(F&& f) {
  for (const LiveValue& v : kFirstValues) f(v);
  for (const LiveValue& v : kLaterValues) f(v);
}

void ReadBack(const LiveValue& v) {
  // Get also logs the value, so each key read back leaves a line in the log even if its number is
  // then rejected.
  const eng::RemoteConfig::Value fetched = Get(v.key);
  if (v.flag) {
    *v.flag = fetched.BooleanValue();
    return;
  }
  const double n = fetched.DoubleValue();
  // Checked as a double, before narrowing. With an upper limit of 3600, 3600 is taken and 4000
  // leaves the live value as it was.
  if (!InBounds(n, v.range)) {
    Rejected(v.key, std::to_string(n));
    return;
  }
  *v.number = static_cast<float>(n);
}

}  // namespace

// ---------------------------------------------------------------- documents

std::optional<MediationData> ParseMediationData(const std::string& text) {
  if (NoDocument(text)) return std::nullopt;
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing. Valid JSON that is not an object, such as a list, is refused as well.
  eng::Json j = eng::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  MediationData d;
  try {
    EachField(d, ReadFromJson{j});
  } catch (const std::exception&) {
    // The record may be half filled when a field throws. It is dropped here, so a caller gets a
    // complete record or none.
    return std::nullopt;
  }
  return d;
}

std::optional<RemoteAds> ParseRemoteAds(const std::string& text) {
  if (NoDocument(text)) return std::nullopt;
  eng::Json j = eng::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  RemoteAds r;
  for (auto [name, field] : {std::pair{"MedationForAppOpen", &r.MedationForAppOpen},
                             std::pair{"MediationForInterstitial", &r.MediationForInterstitial},
                             std::pair{"MediationForReweardedVideo", &r.MediationForReweardedVideo},
                             std::pair{"MediationForBanner", &r.MediationForBanner},
                             std::pair{"MediationForRect", &r.MediationForRect}}) {
    if (!j.contains(name)) continue;
    // One entry of the wrong type rejects all five choices, so the networks are not switched by
    // half a document.
    if (!j[name].is_number_integer()) return std::nullopt;
    *field = j[name].get<int>();
  }
  return r;
}

std::string MediationDataJson(const MediationData& d, bool maskKey) {
  // Keeps the keys in EachField's order; nlohmann's default object type would sort them by name.
  nlohmann::ordered_json j;
  // Masking changes this copy only, so the caller's record keeps the real key.
  MediationData copy = d;
  if (maskKey) copy.Max_Sdk_Key = Masked(copy.Max_Sdk_Key);
  EachField(copy, [&](const char* name, const auto& v, const auto&) { j[name] = v; });
  return j.dump();
}

void RemoteAdsTypeMediation::UpdateValuesFromJson() {
  auto parsed = ParseRemoteAds(JSON_ADS_TYPE_SETTINGS);
  // After a failed parse the earlier record and the settings made from it both stay in force.
  if (!parsed) return;
  remoteAds = parsed;
  DebugLog::Log("RemoteAdsTypeMediation: " + JSON_ADS_TYPE_SETTINGS);
  UpdateValuesToMediationSettings();
}

void RemoteAdsTypeMediation::UpdateValuesToMediationSettings() {
  // Needs a document that parsed at some time. The record is kept, so this can be called again to
  // apply the last good one, for example after MediationSettings::Reset.
  if (!remoteAds) return;
  // A format the document leaves out is Admob again. A value other than 0 and 1 is kept
  // as it stands: the facade then serves that format on neither network.
  auto as = [](int v) { return static_cast<AdsMedaitionType>(v); };
  M::MedationForAppOpen = as(remoteAds->MedationForAppOpen);
  M::MediationForInterstitial = as(remoteAds->MediationForInterstitial);
  M::MediationForReweardedVideo = as(remoteAds->MediationForReweardedVideo);
  M::MediationForBanner = as(remoteAds->MediationForBanner);
  M::MediationForRect = as(remoteAds->MediationForRect);
}

void RemoteMediationSettings::UpdateValuesFromJson() {
  auto parsed = ParseMediationData(JSON_MED_SETTINGS);
  if (!parsed) return;
  mediationData = parsed;
  // Logged from the parsed record and not from the raw text, because the raw text could contain
  // the key unmasked.
  DebugLog::Log("RemoteMediationSettings: " + MediationDataJson(*parsed, true));
  UpdateValuesToMediationSettings();
}

// Every field of the document is copied, the ones it left out included: those carry the
// record's construction defaults, so a partial document switches the launch app-open ad
// off, moves the mediation banner to code 0 and empties the ids it omits. Stored
// documents are written for that rule, so it stays.
void RemoteMediationSettings::UpdateValuesToMediationSettings() {
  if (!mediationData) return;
  EachField(*mediationData, CopyToSettings{});
}

// ---------------------------------------------------------------- the nine keys

void MediationRemoteSettings::Awake() { instnce = handle<MediationRemoteSettings>(); }

// Each default is the live value at the time of the call, not builtIn, so a call made after a
// fetch passes on the fetched values. A switch becomes "true" or "false" and a number its JSON
// text, so 60 becomes "60.0".
void MediationRemoteSettings::setDefaultValues(std::map<std::string, std::string>& defaults) {
  RemoteLog("setting defult values");
  defaults[mediationSettingsKey] = "";
  EachLiveValue([&](const LiveValue& v) {
    defaults[v.key] = v.flag ? (*v.flag ? "true" : "false") : eng::Json(*v.number).dump();
  });
  defaults[adsTypeKey] = "";
  RemoteLog("end defult values");
}

// Reads the nine keys in a fixed order: three plain values, the network choice, four plain values,
// the settings document. The two documents write different settings, so neither overwrites the
// other.
void MediationRemoteSettings::UpdateValuesAfterFirebsae() {
  RemoteLog("UpdateValuesAfterFirebsae");
  for (const LiveValue& v : kFirstValues) ReadBack(v);
  // Without a live holder the document is not even requested, and the settings it would change
  // stay.
  if (auto* holder = RemoteAdsTypeMediation::instnce.get()) {
    holder->JSON_ADS_TYPE_SETTINGS = Get(adsTypeKey).StringValue();
    holder->UpdateValuesFromJson();
  }
  RemoteLog("UpdateValuesAfterFirebsae 1");
  for (const LiveValue& v : kLaterValues) ReadBack(v);
  RemoteLog("UpdateValuesAfterFirebsae 2");
  if (auto* holder = RemoteMediationSettings::Instance.get()) {
    holder->JSON_MED_SETTINGS = Get(mediationSettingsKey).StringValue();
    holder->UpdateValuesFromJson();
  }
  RemoteLog("UpdateValuesAfterFirebsae 3");
}

// Restores the plain values only. Settings changed by the two documents go back through
// MediationSettings::Reset, and the holders keep their records.
void MediationRemoteSettings::ResetLiveValues() {
  EachLiveValue([](const LiveValue& v) {
    if (v.flag)
      *v.flag = v.builtIn != 0;
    else
      *v.number = v.builtIn;
  });
}

// ---------------------------------------------------------------- developer tool

void JsonCreater::AssignIdsToObject() { EachField(mediationData, ReadFromSettings{}); }

// Writes the settings in force now, remote changes included, as a document that ParseMediationData
// can read back.
void JsonCreater::CreateJson() {
  if (!eng::Application::isDevelopment()) {
    eng::Log::Warning("JsonCreater: writes only in a development build");
    return;
  }
  const std::string folder = eng::Application::persistentDataPath();
  eng::Log::Info(folder);
  // Without a folder the path would begin at the file system root.
  if (folder.empty()) return;
  path = folder + "/RemoteMediation.JSON";
  // Must come before the text is built, or the file would show the record's earlier contents. The
  // record now holds the real key, so print it only through MediationDataJson with masking on.
  AssignIdsToObject();
  // The file carries the ad-mediation key masked: it is a secret, and a developer file
  // leaves the device. Read back, such a key is not used (see MediationSettings).
  const std::string text = MediationDataJson(mediationData, true);
  eng::Log::Info(text);
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // A failed open leaves the stream in an error state and the write then does nothing, so this one
  // test also reports a file that could not be opened.
  if (!out) eng::Log::Warning("JsonCreater: cannot write " + path);
}

}  // namespace ads
