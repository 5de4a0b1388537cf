// The ad layer over the simulated SDKs: the managers, the mediation plugin and the
// facade, each with the faults it must not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManagers.h"
#include "ads/AdmobMediationWrapper.h"
#include "ads/AdsPlugin.h"
#include "ads/MaxAdsPlugin.h"
#include "ads/MediationSettings.h"
#include "ads/RemoteSettings.h"
#include "ads_test_support.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

using M = ads::MediationSettings;
using R = ads::MediationRemoteSettings;
using O = eng::AdSim::Outcome;

// Shared fixture. A test calls Start, drives the ad layer through Facade, Wrapper or Max, moves
// simulated time with Wait or FinishAd, and then checks `calls` or the simulator's request counts.
// Settings a test changes must be set after Start, because Start puts the static settings back to
// their built-in values first.
struct Ads : ::testing::Test {
  eng::Engine engine;
  // One entry per callback run: the unit id passed to it and whether the video earned the reward.
  // Comparing the whole vector therefore also catches a callback that runs twice.
  std::vector<std::pair<std::string, bool>> calls;
  ads::RewardedCloseAction Record() {
    return [this](const std::string& u, bool r) { calls.emplace_back(u, r); };
  }
  ads::AdsPlugin& Facade() { return ads::AdsPlugin::Instance(); }
  ads::AdmobMediationWrapper& Wrapper() { return *ads::AdmobMediationWrapper::Instance(); }
  // Both this and Wrapper dereference a pointer that can still be null before the plugin has
  // started, so call Start first.
  ads::MaxAdsPlugin& Max() { return *ads::MaxAdsPlugin::instance.get(); }
  void Start(eng::Json sim = eng::Json::object()) { ads_test::StartAds(engine, std::move(sim)); }
  void Wait(float s) { engine.Advance(s); }
  // The settings are static and outlive the test, so they are put back here. This body runs before
  // the `engine` member is destroyed. The log switch is cleared separately because one test turns
  // it on.
  ~Ads() override {
    M::Reset();
    R::ResetLiveValues();
    R::pluginLogsEnabled = false;
  }
};

// The close comes before the reward here. A layer that decided at the close would record false, or
// false and then true; the single expected entry rules out both.
TEST_F(Ads, ARewardThatArrivesJustAfterTheCloseStillPays) {
  Start();
  ads_test::NextOutcome(O::RewardAfterClose);
  Facade().ShowRewardedVideo(M::rewardedVideoId, Record());
  ads_test::FinishAd(engine);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{M::rewardedVideoId, true}}));
  // The shown video is used up and no longer counts as ready.
  EXPECT_FALSE(Facade().IsRewardedVideoAdAvailable(M::rewardedVideoId));
}

// Nothing opens, so a short wait is enough for the callback. The caller still gets its answer,
// with false, and the loaded video is kept for another try.
TEST_F(Ads, AVideoThatFailsToOpenCallsBackAsNotWatchedAndStaysReady) {
  Start();
  ads_test::NextOutcome(O::Fail);
  Facade().ShowRewardedVideo(M::rewardedVideoId, Record());
  Wait(0.2f);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{M::rewardedVideoId, false}}));
  EXPECT_TRUE(Facade().IsRewardedVideoAdAvailable(M::rewardedVideoId));
}

TEST_F(Ads, OneLoadAtATimeAndReadinessChecksStartNone) {
  Start();
  // Counts are compared with a baseline because the start may already have asked for this unit.
  // The bound is at most one, since an interstitial already loading or ready needs no request at
  // all. No frame runs between the three loads, so they all meet the same state.
  const int before = eng::AdSim::Requests(M::interstitialId_VideoInterId);
  Wrapper().LoadInterstitialAd(M::interstitialId_VideoInterId);
  Wrapper().LoadInterstitialAd(M::interstitialId_VideoInterId);
  Wrapper().LoadInterstitialAd(M::interstitialId_VideoInterId);
  for (int i = 0; i < 5; ++i) Facade().isAnyInterstitalAdLoaded(M::interstitialId_VideoInterId);
  EXPECT_LE(eng::AdSim::Requests(M::interstitialId_VideoInterId) - before, 1);
  const int rewarded = eng::AdSim::Requests(M::rewardedVideoId);
  for (int i = 0; i < 5; ++i) Facade().IsRewardedVideoAdAvailable(M::rewardedVideoId);
  Facade().LoadRewardedVideoAd(M::rewardedVideoId);  // one is ready: nothing new
  EXPECT_EQ(eng::AdSim::Requests(M::rewardedVideoId), rewarded);
}

TEST_F(Ads, TheClosedAdGoesAndAFreshOneLoadedInItsCallbackStays) {
  Start();
  auto manager = Wrapper().loadedRewardedAd;
  ASSERT_TRUE(manager);
  bool closed = false;
  ads_test::NextOutcome(O::Watched);
  // The callback asks for the next video while the old one is still being closed. If the manager
  // dropped whatever ad it holds after running the callback, the fresh one would be lost and the
  // final check would fail.
  manager->ShowRewardedVideoAd([&](const std::string& unit, bool) {
    closed = true;
    manager->LoadRewardedVideoAd(unit, -1, {});  // the next video, asked for at once
  });
  ads_test::FinishAd(engine);
  ASSERT_TRUE(closed);
  Wait(0.3f);
  EXPECT_TRUE(manager->IsRewardedVideoAdAvailable());
}

TEST_F(Ads, RevenueIsReportedInCurrencyUnitsFromMicros) {
  Start();
  std::vector<std::pair<double, std::string>> paid;
  Facade().AdmobRevenueEvent.Add(
      [&](const ads::AdValue& v, const std::string&, const std::string&, const std::string& type) {
        paid.emplace_back(ads::RevenueOf(v), type);
      });
  Facade().ShowRewardedVideo(M::rewardedVideoId, Record());
  ads_test::FinishAd(engine);
  // Stops the test before paid[0] is read if no event came. The expected 0.012345 is 12,345 micros
  // divided by 1,000,000.
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_DOUBLE_EQ(paid[0].first, 0.012345);
  EXPECT_EQ(paid[0].second, "rewardedVideo");
}

TEST_F(Ads, AnEmptyUnitIdAndAnEmptyFloorListUseTheDefaultId) {
  Start();
  Facade().ShowRewardedVideo("", Record());
  ads_test::FinishAd(engine);
  // Set after Start, which would have reset it. With no floor ids to try, the load must fall back
  // to the default id instead of requesting an empty one.
  M::shouldEnableflrMode_RewadrdVideo = true;  // with the built-in, empty floor list
  Facade().LoadRewardedVideoAd("");
  ASSERT_TRUE(ads_test::Until(engine, 1, [&] { return Facade().IsRewardedVideoAdAvailable(""); }));
  EXPECT_EQ(Wrapper().loadedRewardedAd->getAdUnitId(), M::rewardedVideoId);
  ads_test::FinishAd(engine);
  M::shouldEnableflrMode_RewadrdVideo = false;
  // Uses up the ready video, because a load does nothing while one is ready. The load that follows
  // is then a real one, made with the floor mode off.
  Facade().ShowRewardedVideo("", Record());
  ads_test::FinishAd(engine);
  Facade().LoadRewardedVideoAd("");
  ASSERT_TRUE(ads_test::Until(engine, 1, [&] { return Facade().IsRewardedVideoAdAvailable(""); }));
  EXPECT_EQ(Wrapper().loadedRewardedAd->getAdUnitId(), M::rewardedVideoId);
}

TEST_F(Ads, ADeviceScaleOfZeroDoesNotDivide) {
  Start({{"deviceScale", 0}});
  // A scale of zero is treated as one: 2400 pixels times the built-in ratio 0.6 gives a width of
  // 1440, where a division would give infinity.
  EXPECT_FLOAT_EQ(Wrapper().adaptiveBannerAdWidthInDPI, 2400 * 0.6f);
  M::appOrientation = 3;
  Facade().ChangeGamePlayOrientation(1, 0, 0);  // portrait: the whole width
  EXPECT_FLOAT_EQ(Wrapper().adaptiveBannerAdWidthInDPI, 2400);
}

TEST_F(Ads, AFloorBannerWaterfallEndsOnTheDefaultIdAtTheLastPosition) {
  Start();
  M::shouldEnableflrMode_Banner = true;
  for (auto& id : M::flr_SimpleBannerIds) eng::AdSim::SetFill(id, false);
  // Removes a banner the start may have made, so that the strip found at the end can be only the
  // new one.
  Wrapper().DestroyBannerAd();
  // The default id may have been requested during the start, so its count is taken as a
  // difference. The floor ids are checked against exactly 1, which also shows that nothing asked
  // for them earlier.
  const int def = eng::AdSim::Requests(M::adaptiveBannerAdUnitId);
  Wrapper().LoadAdaptiveBannereAd(5);
  // Three refused floor loads and the default one take 0.1 s each, about 0.4 s in all, so one
  // second covers the whole chain.
  Wait(1.f);
  for (auto& id : M::flr_SimpleBannerIds) EXPECT_EQ(eng::AdSim::Requests(id), 1) << id;
  EXPECT_EQ(eng::AdSim::Requests(M::adaptiveBannerAdUnitId) - def, 1);
  auto strips = eng::AdSim::Banners();
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0].unitId, M::adaptiveBannerAdUnitId);
  // The position asked for in the first call must survive each step of the chain to the default
  // id.
  EXPECT_EQ(strips[0].position, 5);
}

TEST_F(Ads, ALoadingBannerIsNotLoadedAgainAndAShownOneExpires) {
  Start();
  Wrapper().DestroyBannerAd();
  const int before = eng::AdSim::Requests(M::adaptiveBannerAdUnitId);
  // The two show calls arrive while this load is still running. They must wait for it: one request
  // and one strip, not three.
  Facade().LoadAdaptiveBannereAd();
  Facade().ShowBannerAd();
  Facade().ShowBannerAd();
  Wait(0.3f);
  EXPECT_EQ(eng::AdSim::Requests(M::adaptiveBannerAdUnitId) - before, 1);
  EXPECT_EQ(eng::AdSim::Banners().size(), 1u);
  Wait(3 * 60.f);  // past its two minutes
  Facade().ShowBannerAd();
  Wait(0.3f);
  EXPECT_EQ(eng::AdSim::Requests(M::adaptiveBannerAdUnitId) - before, 2);
}

TEST_F(Ads, BannersCanGoToTheMediationNetworkAlone) {
  Start();
  M::MediationForBanner = ads::AdsMedaitionType::Max;
  Facade().LoadAdaptiveBannereAd();
  Wait(0.3f);
  auto strips = eng::AdSim::Banners();
  // A single strip shows that the banner comes from one side alone, with no second one from the ad
  // network beside it.
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0].network, "ad mediation");
  EXPECT_EQ(strips[0].unitId, M::Max_bannerAdUnitId);
}

TEST_F(Ads, MenuInterstitialsAlternateAndGamePlayOnesShowWheneverReady) {
  Start();
  // Makes sure an interstitial is loaded before each request, so a false in `shown` means that the
  // rules refused it, not that there was nothing to show. A failed ASSERT_TRUE leaves just the
  // inner lambda; the test itself goes on.
  auto ready = [&] {
    Facade().LoadInterstitialAd(M::interstitialId_VideoInterId);
    ASSERT_TRUE(ads_test::Until(engine, 1, [&] {
      return Facade().isAnyInterstitalAdLoaded(M::interstitialId_VideoInterId);
    }));
  };
  std::vector<bool> shown;
  auto request = [&](bool gameplay) {
    ready();
    Facade().showInterstitialAd(M::interstitialId_VideoInterId, gameplay);
    // Shorter than the 0.3 s an interstitial plays, so one that was shown is still active when it
    // is checked.
    Wait(0.05f);
    shown.push_back(eng::AdSim::Current().active);
    if (shown.back()) ads_test::FinishAd(engine);
  };
  request(false);  // the gate starts closed
  request(false);
  request(false);
  Wait(1.1f);
  request(false);  // more than a second after the last close
  request(true);   // game play: shown though the gate is closed
  // Menu requests take turns: the first is dropped and opens the gate, the second shows and closes
  // it, the third is dropped, the fourth shows. The game play request follows about 0.2 s after
  // that close and still shows, so neither the gate nor the one second gap holds it back.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(Ads, ACalendarClockSetBackBlocksNoInterstitial) {
  auto now = std::chrono::system_clock::now();
  // The lambda reads `now` by reference, so changing the variable later moves the engine's
  // calendar clock. Running frames does not move it.
  engine.SetWallClock([&] { return now; });
  Start();
  R::default_EnableAlternateInterAds = false;  // timer mode
  Facade().ResetInterAdCoolTime();
  now -= std::chrono::hours(24);  // the player sets the clock back a day
  // Half a second more than the 10 s cool-down. Measured on the calendar clock, the elapsed time
  // would be negative and the interstitial would stay blocked for about a day.
  Wait(10.5f);
  Facade().LoadInterstitialAd(M::interstitialId_VideoInterId);
  ASSERT_TRUE(ads_test::Until(engine, 1, [&] {
    return Facade().isAnyInterstitalAdLoaded(M::interstitialId_VideoInterId);
  }));
  Facade().showInterstitialAd(M::interstitialId_VideoInterId, false);
  Wait(0.05f);
  EXPECT_EQ(eng::AdSim::Current().format, "interstitial");
}

TEST_F(Ads, TheStaticInterstitialCallsItsCallerBack) {
  Start();
  Facade().LoadStaticInterstitialAd();
  Wait(0.3f);
  std::string closed;
  Facade().showStaticInterstitialAd([&](const std::string& unit) { closed = unit; });
  ads_test::FinishAd(engine);
  EXPECT_EQ(closed, M::interstitialId_StaticInterId);
}

TEST_F(Ads, PreferredMediationButOnlyTheNetworkReadyPlaysTheNetworkVideo) {
  Start();  // the mediation side has no video: it was never asked for one
  M::MediationForReweardedVideo = ads::AdsMedaitionType::Max;
  // Confirms the premise: mediation is preferred but has nothing to play. The recorded unit id
  // then shows which side played, because a mediation video reports an empty id.
  ASSERT_FALSE(Max().isrewardedVideoAvailabel());
  Facade().ShowRewardedVideo(M::rewardedVideoId, Record());
  ads_test::FinishAd(engine);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{M::rewardedVideoId, true}}));
}

TEST_F(Ads, TheMediationVideoPaysOnceAFrameLaterAndNothingWhenSkipped) {
  Start();
  M::MediationForReweardedVideo = ads::AdsMedaitionType::Max;
  Max().ShowRrewardedVideo(Record());  // nothing ready: a load, and the handlers are in
  Wait(0.3f);
  ASSERT_TRUE(Max().isrewardedVideoAvailabel());
  Max().ShowRrewardedVideo(Record());
  ads_test::FinishAd(engine);
  // The first Record() call, made with nothing ready, leaves no entry; just the show that was
  // watched does. FinishAd runs six frames after the close, enough for a reward paid one frame
  // later.
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"", true}}));
  // Raises the reward flag by hand. The callback of that show has already been used, so the flag
  // must not pay again.
  Max().canGivereward = true;  // a second reward event of the same show
  Wait(0.1f);
  EXPECT_EQ(calls.size(), 1u);

  Max().LoadRewardedAd();
  Wait(0.3f);
  ads_test::NextOutcome(O::Skipped);
  Max().ShowRrewardedVideo(Record());
  ads_test::FinishAd(engine);
  // A skipped mediation video makes no callback at all, unlike a network video that fails to open,
  // which reports false. Callers must not wait for an answer here.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Ads, FailedMediationLoadsRetryAfterTwoFourAndEightSeconds) {
  Start();
  eng::AdSim::SetFill(M::Max_adUnitId_Interstitial, false);
  Max().LoadInterstitialAd();
  std::vector<int> at;  // request counts at 1, 3, 7 and 15 s
  // The waits add up to 1, 3, 7 and 15 s, points that lie well between the retries, so the 0.1 s
  // each failing load takes cannot change a count. The counts have no baseline: the start must not
  // have requested this unit itself.
  for (float t : {1.f, 2.f, 4.f, 8.f}) {
    Wait(t);
    at.push_back(eng::AdSim::Requests(M::Max_adUnitId_Interstitial));
  }
  // Load at 0 fails at 0.1; retries at 2.1, 6.1 and 14.1 s.
  EXPECT_EQ(at, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Ads, TheStartIsOnceAndTheMediationReadyCallbackRunsOnce) {
  // Uses QuickAds instead of Start, since Start would wait for a video and this test watches the
  // start itself. The null time keeps the mediation SDK from ever becoming ready.
  ads_test::QuickAds({{"initSeconds", {{"adNetwork", 0.05}, {"adMediation", nullptr}}}});
  M::enableOpenAdOnLaunch = false;
  int ready = 0;
  Facade().onPluginInitialized.Add([&] { ++ready; });
  Facade().InitiliazePlugin();
  Facade().InitiliazePlugin();
  Wait(3.f);
  EXPECT_EQ(ready, 0);  // the mediation SDK never starts: the 5 s fallback
  // Brings the total to 6 s, past the 5 s fallback; the check before it was made at 3 s.
  Wait(3.f);
  EXPECT_EQ(ready, 1);
  int starts = 0;
  for (auto& ev : eng::Analytics::Recent())
    if (ev.value("name", "") == "AdsPlugin:Admob:initCalled") ++starts;
  EXPECT_EQ(starts, 1);
}

TEST_F(Ads, AnAlreadyLoadedMediationAppOpenAdReportsItsDismissal) {
  Start();
  M::MedationForAppOpen = ads::AdsMedaitionType::Max;
  auto& open = ads::MaxAppOpenAdManager::Instance();
  // With false the ad is loaded but not shown. The later call with true finds it already loaded
  // and shows it, and its callback must still run at the dismissal even though no load took place.
  ASSERT_TRUE(open.LoadAd(false, {}));
  Wait(0.3f);
  ASSERT_TRUE(open.IsAdAvailable());
  int ended = 0;
  ASSERT_TRUE(open.LoadAd(true, [&] { ++ended; }));
  ads_test::FinishAd(engine);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(M::RestrictInterAdAfterOpenAd);  // the next interstitial request is dropped
}

// The launch: from the consent scene, the app-open ad, then the menu by name.
// The ad layer's lines reach the engine log only while its debug log is on, written as
// the layer has them; the inspector's line is always written.
TEST_F(Ads, TheAdLayerLogsItsLinesOnlyWhileItsDebugLogIsOn) {
  auto count = [](const std::string& line) {
    int n = 0;
    // Compares whole lines, so wording, a prefix or a trailing space that differs counts as no
    // match.
    for (auto& l : eng::Log::recent()) n += l == line;
    return n;
  };
  const std::string& unit = M::rewardedVideoId;
  const std::vector<std::string> lines = {
      "AdsPlugin: ShowRewardedAd(): Show Called For AdUnit- " + unit,
      "AdsPlugin: ShowRewardedAd(): Showing Ad For AdUnit- " + unit,
      "RewardedAdManager: ShowRewardedVideoAD()",
      "RewardedAdManager: Rewarded ad full screen content closed.",
      "RewardedAdManager: DestroyRewardedVideoAd()",
  };
  auto watchOne = [&] {
    ads_test::ReadyRewarded(engine);
    Facade().ShowRewardedVideo(unit, Record());
    ads_test::FinishAd(engine);
    Facade().ShowAdsInspector();
  };
  // Switched on before Start because the launch lines are written during it. This relies on the
  // reset inside Start leaving the flag alone.
  R::pluginLogsEnabled = true;
  Start();
  for (const char* launch : {"InitiliazePlugin ", "AdsPlugin:Admob:initCalled ",
                             "AdsPlugin:Admob sdkInitialized()", "MaxAdsPlugin: init called  ",
                             "AdsPlugin: LoadAppOpenOnLaunch", "AdsPlugin: LoadAdsOnAppStart"})
    EXPECT_EQ(count(launch), 1) << launch;
  watchOne();
  // Counts after the first video, kept as a baseline. The second video runs with the log off, so
  // each count must stay exactly where it was.
  std::vector<int> on;
  for (auto& l : lines) {
    on.push_back(count(l));
    EXPECT_GE(on.back(), 1) << l;
  }
  R::pluginLogsEnabled = false;
  watchOne();
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(count(lines[i]), on[i]) << lines[i];
  // Once per watchOne, with the flag on and then off. The two recorded callbacks below show that
  // the second video really played while its lines were missing.
  EXPECT_EQ(count("ShowAdsInspector: False"), 2);
  EXPECT_EQ(calls.size(), 2u);
}

// Runs a launch through real scene changes instead of calling Start. Run returns the engine time
// at which the menu became active, or about 20 s if it never did, so tests check the active scene
// as well as the time.
struct Launch : Ads {
  double Run(eng::Json sim) {
    M::Reset();
    ads_test::QuickAds(std::move(sim));
    // The builder runs when the scene is loaded. It creates the plugin before the Starter, whose
    // Start then reaches it through Instance().
    eng::SceneManager::Register("UserConsent", [] {
      eng::CreateObject("AdsPlugin").AddComponent<ads::AdsPlugin>();
      eng::CreateObject("Starter").AddComponent<Starter>();
    });
    // Stands between the consent scene and the menu, so a launch that simply moved to the next
    // registered scene would end here.
    eng::SceneManager::Register("SomethingElse", [] {});
    eng::SceneManager::Register("UIMainMenu", [] {});
    eng::SceneManager::LoadScene("UserConsent");
    ads_test::Until(engine, 20,
                    [] { return eng::SceneManager::activeScene().name == "UIMainMenu"; });
    return eng::Time::unscaledTime();
  }
  struct Starter : eng::Behaviour<Starter> {
    void Start() override { ads::AdsPlugin::Instance().InitiliazePlugin(); }
  };
};

TEST_F(Launch, TheAppOpenAdIsShownDismissedAndTheMenuFollows) {
  bool seen = false;
  engine.SetWallClock({});
  double t = Run(eng::Json::object());
  for (auto& l : eng::Log::recent())
    seen = seen || l.find("Closed app open ad") != std::string::npos;
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UIMainMenu");
  // Start 0.05 s, load 0.1 s, ad 0.3 s and the 5 s delay add up to about 5.45 s, while waiting out
  // the 10 s would go well past the limit.
  EXPECT_LT(t, 7.0);  // dismissal + 5 s, not the 10 s wait
  EXPECT_TRUE(M::hasShownAppOpenAdonLaunch);
}

TEST_F(Launch, AFailedAppOpenAdMovesOnAtOnce) {
  // Refuses just the launch ad's unit. The load fails after about 0.15 s, so with the 5 s delay
  // the menu is due at about 5.15 s.
  double t = Run({{"fill", {{"units", {{M::launchAppOpenAdId, "never"}}}}}});
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UIMainMenu");
  EXPECT_LT(t, 6.5);  // failure + 5 s, not 10 s + 5 s
}

}  // namespace
