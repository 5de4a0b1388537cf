// Ad settings under remote configuration: the nine keys, the two documents, the checks
// on every remote value and the developer file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "ads_test_support.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/remote_config.h"
#include "services/RemoteValues.h"

namespace {

using M = ads::MediationSettings;
using R = ads::MediationRemoteSettings;
using Type = ads::AdsMedaitionType;

// The persistent remote object as the launch scene builds it, its cycle run to the end
// against `server` (nullptr: no network).
struct Remote {
  eng::Engine engine;
  // The static settings are reset and the server is set before the components exist, so their
  // first fetch already sees both. The 2 s then leave ample time for the 0.1 s latency and for
  // applying the values.
  explicit Remote(const eng::Json& server) {
    M::Reset();
    R::ResetLiveValues();
    eng::RemoteConfig::SetServerForTest(server);
    eng::GameObject& o = eng::CreateObject("RemoteValues");
    o.AddComponent<ads::MediationRemoteSettings>();
    o.AddComponent<ads::RemoteAdsTypeMediation>();
    o.AddComponent<ads::RemoteMediationSettings>();
    o.AddComponent<svc::RemoteValues>();
    engine.Advance(2.f);
  }
  // The settings are static, so the values this server delivered would otherwise leak into the
  // next test.
  ~Remote() {
    M::Reset();
    R::ResetLiveValues();
  }
};

eng::Json Server(eng::Json values) {
  return {{"values", std::move(values)}, {"latencySeconds", 0.1}, {"result", "success"}};
}

// Finds a part of a line, not a whole one. False speaks just for the lines the log still holds.
bool Logged(const std::string& part) {
  for (auto& l : eng::Log::recent())
    if (l.find(part) != std::string::npos) return true;
  return false;
}

TEST(RemoteSettings, WithoutANetworkEveryFormatKeepsTheBuiltInNetworkAndIds) {
  const std::string rewarded = M::rewardedVideoId;
  Remote r(nullptr);
  EXPECT_EQ(M::MediationForBanner, Type::Admob);
  EXPECT_EQ(M::MediationForReweardedVideo, Type::Admob);
  EXPECT_EQ(M::rewardedVideoId, rewarded);
  EXPECT_FLOAT_EQ(R::defalut_OpenAdOnLaunchWaitTime, 10);
  // The fetch failed, yet the key still answers with the default registered for it, in agreement
  // with the live setting above.
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_OpenAdOnLaunchWaitTimeKey").DoubleValue(), 10);
  EXPECT_TRUE(Logged("RemoteConfig::Fetch encountered an error."));
}

TEST(RemoteSettings, FetchedValuesApplyInThisLaunch) {
  // The ads type value is itself a JSON document inside a string. It names one format, and 1
  // selects Max; the formats it leaves out stay on Admob.
  Remote r(Server({{"vep_OpenAdOnLaunchWaitTimeKey", 6},
                   {"vep_CanShowAlternateAds", false},
                   {"vep_AdsType", R"({"MediationForBanner": 1})"}}));
  EXPECT_FLOAT_EQ(R::defalut_OpenAdOnLaunchWaitTime, 6);
  EXPECT_FALSE(R::default_EnableAlternateInterAds);
  EXPECT_EQ(M::MediationForBanner, Type::Max);
  for (Type t : {M::MedationForAppOpen, M::MediationForInterstitial, M::MediationForReweardedVideo,
                 M::MediationForRect})
    EXPECT_EQ(t, Type::Admob);
}

TEST(RemoteSettings, NullOrMalformedDocumentsLeaveTheChoiceAsItWas) {
  eng::Engine engine;
  for (const char* doc :
       {"null", "{\"MediationForBanner\": 1", "[1,2]", "{\"MediationForRect\": \"1\"}"}) {
    M::Reset();
    // Starts from a choice that is not the built-in one, so a bad document that reset the formats
    // would be noticed. The four documents are a JSON null, a truncated object, an array, and a
    // string where a number belongs.
    M::MediationForRect = Type::Max;
    ads::RemoteAdsTypeMediation holder;
    holder.JSON_ADS_TYPE_SETTINGS = doc;
    holder.UpdateValuesFromJson();
    EXPECT_EQ(M::MediationForRect, Type::Max) << doc;
    EXPECT_EQ(M::MediationForBanner, Type::Admob) << doc;
  }
  M::Reset();
}

TEST(RemoteSettings, APartialDocumentResetsWhatItLeavesOut) {
  eng::Engine engine;
  M::Reset();
  ads::RemoteMediationSettings holder;
  // One field alone. Unlike a malformed document, a valid one replaces the settings it omits: ids
  // become empty, switches false and positions 0. A server document must therefore carry each
  // value it wants to keep.
  holder.JSON_MED_SETTINGS = R"({"rewardedVideoId": "adnet-unit-7301846259043117/9999999999"})";
  holder.UpdateValuesFromJson();
  EXPECT_EQ(M::rewardedVideoId, "adnet-unit-7301846259043117/9999999999");
  EXPECT_EQ(M::interstitialId_VideoInterId, "");
  EXPECT_EQ(M::Max_adUnitId_Rewarded, "");
  // The refresh rates do not drop to zero with the rest; they stay at 2 and 60.
  EXPECT_DOUBLE_EQ(M::bannerRefreshRate, 2);
  EXPECT_DOUBLE_EQ(M::interstitialRefreshRate, 60);
  EXPECT_FALSE(M::enableOpenAd);
  EXPECT_EQ(M::Max_bannerPosition, 0);
  EXPECT_EQ(M::Max_rectbannerPosition, 0);
  M::Reset();
}

TEST(RemoteSettings, OutOfRangeValuesKeepThePreviousOneAndFloorListsHoldThree) {
  eng::Engine engine;
  M::Reset();
  ads::RemoteMediationSettings holder;
  // The plain ids "r" and "i" are part of the same document because short floor lists are filled
  // up from them.
  holder.JSON_MED_SETTINGS = R"({"bannerRefreshRate": 0, "interstitialRefreshRate": -5,
    "defaultAdaptiveBNAdPosition": 9, "appOrientation": 7, "adaptiveBannerScreenRatio": 1.5,
    "Max_bannerPosition": 12, "rewardedVideoId": "r", "interstitialId_VideoInterId": "i",
    "flr_RewardedVideoIds": ["a"], "flr_InterstitialIds": ["1", "2", "3", "4"]})";
  holder.UpdateValuesFromJson();
  EXPECT_DOUBLE_EQ(M::bannerRefreshRate, 2);
  EXPECT_DOUBLE_EQ(M::interstitialRefreshRate, 60);
  EXPECT_EQ(M::defaultAdaptiveBNAdPosition, 4);
  EXPECT_EQ(M::appOrientation, 3);
  EXPECT_FLOAT_EQ(M::adaptiveBannerScreenRatio, 0.6f);
  EXPECT_EQ(M::Max_bannerPosition, 7);
  // One id given, so the other two places take the document's own rewarded id: a, r, r. The
  // interstitial list has four, and its last is cut off.
  EXPECT_EQ(M::flr_RewardedVideoIds, (ads::FloorIds{"a", "r", "r"}));
  EXPECT_EQ(M::flr_InterstitialIds, (ads::FloorIds{"1", "2", "3"}));
  EXPECT_TRUE(Logged("bannerRefreshRate"));

  // The nine keys are checked too.
  R::ResetLiveValues();
  // Both strings parse as numbers but lie outside the accepted range, so each time stays at 10 s.
  // They are set as defaults and applied directly, without a fetch.
  eng::RemoteConfig::SetDefaults(
      {{"vep_OpenAdOnLaunchWaitTimeKey", "-3"}, {"vep_InterstitialCoolDownTimeKey", "1e9"}});
  engine.Frame(1.f / 60);
  R::UpdateValuesAfterFirebsae();
  EXPECT_FLOAT_EQ(R::defalut_OpenAdOnLaunchWaitTime, 10);
  EXPECT_FLOAT_EQ(R::defalut_InterstitialCoolDownTime, 10);
  M::Reset();
}

TEST(RemoteSettings, TheKeyAndTheDocumentsNeverReachTheLog) {
  M::Reset();
  M::LoadBuiltInKey();
  // Copied now, because the constructor of Remote resets the settings. The length check makes sure
  // a whole key is in hand before its absence from the log is tested.
  const std::string key = M::Max_Sdk_Key;
  ASSERT_EQ(key.size(), 86u);
  const std::string doc = R"({"rewardedVideoId": "adnet-unit-7301846259043117/1234567890"})";
  Remote r(Server({{"vep_mediationSettings", doc}}));
  // The fetch does log the key's name, but puts a bracketed text where the value would be. The
  // digits at the end of the unit id serve as the probe for a leaked document.
  EXPECT_TRUE(Logged("Getting Remote Value for Key: vep_mediationSettings Value: ("));
  EXPECT_FALSE(Logged("1234567890"));
  EXPECT_FALSE(Logged(key));
}

TEST(RemoteSettings, TheDeveloperFileReadsBackToTheSameSettingsAndHidesTheKey) {
  // A folder of its own: test runs of several builds may share the temp folder.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "cook_jsoncreater_XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place, so it needs the string's own
  // writable buffer, and `pattern` holds the real folder afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  eng::EngineConfig cfg;
  cfg.dataPath = dir.string();
  cfg.development = true;
  eng::Engine engine(cfg);
  M::Reset();
  M::LoadBuiltInKey();
  const std::string key = M::Max_Sdk_Key;
  ads::JsonCreater creater;
  creater.CreateJson();
  ASSERT_EQ(creater.path, dir.string() + "/RemoteMediation.JSON");
  std::ifstream in(creater.path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find(key), std::string::npos);
  EXPECT_NE(text.find("\"bannerRefreshRate\""), std::string::npos);

  // A snapshot of two ids and a position, joined into one string to be compared after the file has
  // been read back.
  auto before = M::rewardedVideoId + M::Max_bannerAdUnitId + std::to_string(M::Max_bannerPosition);
  ads::RemoteMediationSettings holder;
  holder.JSON_MED_SETTINGS = text;
  holder.UpdateValuesFromJson();
  EXPECT_EQ(M::rewardedVideoId + M::Max_bannerAdUnitId + std::to_string(M::Max_bannerPosition),
            before);
  // A document without this field would turn it off, so true shows that the file carries it.
  EXPECT_TRUE(M::enableOpenAd);
  EXPECT_EQ(M::Max_Sdk_Key, key);  // the masked key in the file is no key
  EXPECT_EQ(M::flr_InterstitialIds, ads::MediationSettings::flr_InterstitialIds);
  M::Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
