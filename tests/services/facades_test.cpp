// The analytics entry points and the ads facade as the game code calls them.
#include <gtest/gtest.h>

#include "ads/AdsPlugin.h"
#include "ads_test_support.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "services/RemoteValues.h"

namespace {

// Reduces the recorded events to (type, name) pairs in the order they were logged, so a test can
// compare the whole sequence at once. A missing field becomes an empty string.
std::vector<std::pair<std::string, std::string>> Events() {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& ev : eng::Analytics::Recent())
    out.emplace_back(ev.value("type", ""), ev.value("name", ""));
  return out;
}

TEST(RemoteValues, NamedEventsGoToBothBackEndsScreenNamesToOne) {
  eng::Engine e;
  svc::RemoteValues::LogEvent("Res2_" + std::to_string(4) + "-" + std::to_string(1) + "_Paused");
  svc::RemoteValues::SetScreenName("BreakFastGamePlay");
  svc::RemoteValues::ProgressionEvent(svc::Progression::Complete, "LunchMode", svc::LevelName(3));
  using P = std::pair<std::string, std::string>;
  // One LogEvent gives two records, "event" and "design", while the screen name gives a single
  // one. The progression name joins mode and level with a colon, and level 3 becomes "Level_3".
  EXPECT_EQ(Events(), (std::vector<P>{P{"event", "Res2_4-1_Paused"}, P{"design", "Res2_4-1_Paused"},
                                      P{"screen", "BreakFastGamePlay"},
                                      P{"progression", "LunchMode:Level_3"}}));
  // The status is not part of the pairs above, so it is read from the last record itself.
  EXPECT_EQ(eng::Analytics::Recent().back().value("status", ""), "complete");
}

TEST(AdsPlugin, RewardedCallbackComesOnlyForAShownVideoWithItsWatchedFlag) {
  eng::Engine e;
  auto& ads = ads::AdsPlugin::Instance();
  std::vector<std::pair<std::string, bool>> calls;
  auto record = [&](const std::string& unit, bool rewarded) { calls.emplace_back(unit, rewarded); };

  EXPECT_FALSE(ads.IsRewardedVideoAdAvailable("unit"));
  ads.ShowRewardedVideo("unit", record);  // nothing ready: no callback at all
  ads.showInterstitialAd("inter", false);
  EXPECT_TRUE(calls.empty());

  ads_test::StartAds(e);
  const std::string& unit = ads::MediationSettings::rewardedVideoId;
  ASSERT_TRUE(ads.IsRewardedVideoAdAvailable(unit));
  // The outcome is chosen before the video is shown; it decides the flag that the callback
  // receives on closing.
  ads_test::NextOutcome(eng::AdSim::Outcome::Watched);
  ads.ShowRewardedVideo(unit, record);
  ads.ShowRewardedVideo(unit, record);  // one video at a time: no second callback
  EXPECT_TRUE(calls.empty()) << "the callback comes when the video closes";
  ads_test::FinishAd(e);
  ads.ShowRewardedVideo(unit, record);  // used up, none loaded since: nothing
  // A shown video is used up, so another has to be loaded before the next call can show one.
  ads_test::ReadyRewarded(e);
  ads_test::NextOutcome(eng::AdSim::Outcome::Skipped);
  ads.ShowRewardedVideo(unit, record);
  ads_test::FinishAd(e);
  using C = std::pair<std::string, bool>;
  // Four calls were made after the SDKs started, but two videos were shown. The watched one
  // reports true and the skipped one false, so a skipped video still calls back.
  EXPECT_EQ(calls, (std::vector<C>{C{unit, true}, C{unit, false}}));
}

TEST(AdsPlugin, FacadeIsCreatedOnDemandAndKeptAcrossLoads) {
  eng::Engine e;
  // Both scenes are empty, so the facade can only come from the call to Instance and not from
  // scene content.
  eng::SceneManager::Register("A", [] {});
  eng::SceneManager::Register("B", [] {});
  eng::SceneManager::LoadScene("A");
  e.Frame(1.f / 60);
  ads::AdsPlugin* first = &ads::AdsPlugin::Instance();
  int started = 0;
  first->onPluginInitialized.Add([&] { ++started; });
  ads_test::QuickAds();
  first->InitiliazePlugin();
  // The repeated call must not cause a second start: the listener has counted 1, not 2, once six
  // seconds have passed.
  first->InitiliazePlugin();
  EXPECT_EQ(started, 0) << "the SDKs start later";
  e.Advance(6.f);
  EXPECT_EQ(started, 1);

  eng::SceneManager::LoadScene("B");
  e.Frame(1.f / 60);
  // The same address and a single instance together show that the scene load neither replaced the
  // facade nor added another.
  EXPECT_EQ(&ads::AdsPlugin::Instance(), first);
  EXPECT_EQ(eng::FindObjectsOfType<ads::AdsPlugin>().size(), 1u);
}

}  // namespace
