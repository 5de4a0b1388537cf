// The attribution handler: started once, one revenue report per paid impression of
// either ad SDK, nothing without consent or with the switch off.
#include "platform/attribution.h"

#include <gtest/gtest.h>

#include "ads/AdsPlugin.h"
#include "ads/AppFlyerHandler.h"
#include "ads/RemoteSettings.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace {

class Attribution : public ::testing::Test {
 protected:
  // Consent is scripted to need no form and to answer without delay, and the frame lets that
  // answer arrive before a test creates its handler.
  void SetUp() override {
    eng::Consent::SetScript({.formRequired = false, .latency = 0});
    eng::Consent::RequestInfoUpdate(false, nullptr);
    engine.Frame(1.f / 60);
  }
  // Every call makes a new object, so calling it twice in a test produces a duplicate handler.
  ads::AppFlyerHandler& Handler() {
    return eng::CreateObject("AppFlyerHandler").AddComponent<ads::AppFlyerHandler>();
  }
  // Fires one paid event from each SDK, so a single call should add two reports when reporting is
  // on.
  void Impression(ads::AdsPlugin& ads) {
    ads.AdmobRevenueEvent.Invoke({12345, "EUR", 0}, "adnet-source", "unit-1", "rewardedVideo");
    ads.MaxRevenueEvent.Invoke({"med-net", "unit-2", "BANNER", 0.25});
  }
  eng::Engine engine;
};

TEST_F(Attribution, EachPaidImpressionIsReportedOnceWithItsUnitAndType) {
  auto& ads = ads::AdsPlugin::Instance();
  Handler();
  Impression(ads);  // not answered yet: skipped silently
  engine.Advance(0.5f);
  ASSERT_TRUE(eng::Attribution::IsInitialized());
  Impression(ads);
  const auto& r = eng::Attribution::Reports();
  ASSERT_EQ(r.size(), 2u);
  // The first event carries its value in millionths: 12345 / 1000000 = 0.012345. The second
  // carries 0.25 as it is and names no currency, so it is reported in USD.
  EXPECT_DOUBLE_EQ(r[0].revenue, 0.012345);
  EXPECT_EQ(r[0].currency, "EUR");
  EXPECT_EQ(r[0].network, "adnet-source");
  EXPECT_EQ(r[0].mediation, eng::Attribution::MediationNetwork::AdNetworkSdk);
  EXPECT_EQ(r[0].parameters.at("ad_unit"), "unit-1");
  EXPECT_EQ(r[0].parameters.at("ad_type"), "rewardedVideo");
  EXPECT_EQ(r[1].currency, "USD");
  EXPECT_DOUBLE_EQ(r[1].revenue, 0.25);
  EXPECT_EQ(r[1].parameters.at("ad_type"), "BANNER");
}

TEST_F(Attribution, ADuplicateGoesAndTheHandlerLeavesTheFacadeWhenDestroyed) {
  auto& ads = ads::AdsPlugin::Instance();
  ads::AppFlyerHandler& first = Handler();
  Handler();
  engine.Advance(0.5f);
  EXPECT_EQ(eng::FindObjectsOfType<ads::AppFlyerHandler>().size(), 1u);
  EXPECT_EQ(ads::AppFlyerHandler::instance.get(), &first);
  // One listener on each event shows that the duplicate left no subscription behind, which would
  // have doubled every report.
  EXPECT_EQ(ads.AdmobRevenueEvent.size(), 1u);
  EXPECT_EQ(ads.MaxRevenueEvent.size(), 1u);
  EXPECT_EQ(first.devkey.size(), 22u);
  eng::Destroy(first.gameObject());
  // Destruction is carried out by the frame, so the events are checked only after it.
  engine.Frame(1.f / 60);
  EXPECT_TRUE(ads.AdmobRevenueEvent.empty());
  EXPECT_TRUE(ads.MaxRevenueEvent.empty());
  Impression(ads);
  EXPECT_TRUE(eng::Attribution::Reports().empty());
}

TEST_F(Attribution, AHandlerBeforeAnyFacadeSubscribesWhenOneAppears) {
  Handler();
  engine.Advance(0.5f);
  EXPECT_EQ(ads::AdsPlugin::Existing(), nullptr);  // none was made for it
  auto& ads = ads::AdsPlugin::Instance();
  // The handler finds the new facade while frames run, so one has to pass before the impression is
  // fired.
  engine.Frame(1.f / 60);
  Impression(ads);
  EXPECT_EQ(eng::Attribution::Reports().size(), 2u);
}

TEST_F(Attribution, TheRemoteSwitchOffReportsNothing) {
  auto& ads = ads::AdsPlugin::Instance();
  ads::AppFlyerHandler& h = Handler();
  engine.Advance(0.5f);
  // Switched off after the handler has started and subscribed, so the switch has to be consulted
  // for each impression.
  h.default_canRepoprtAppFlyerLogs = false;
  Impression(ads);
  EXPECT_TRUE(eng::Attribution::Reports().empty());
  std::map<std::string, std::string> defaults;
  h.setDefaultValues(defaults);
  // The default handed over for the remote setting follows the field's present value, written as
  // text.
  EXPECT_EQ(defaults.at("vep_RepoprtAppFlyer"), "false");
}

TEST_F(Attribution, TheAdDebugLogOnReportsNothing) {
  auto& ads = ads::AdsPlugin::Instance();
  Handler();
  engine.Advance(0.5f);
  ads::MediationRemoteSettings::pluginLogsEnabled = true;
  Impression(ads);
  // The flag is static and would carry over into other tests. Clearing it also lets the lines
  // below show that reporting resumes.
  ads::MediationRemoteSettings::pluginLogsEnabled = false;
  EXPECT_TRUE(eng::Attribution::Reports().empty());
  Impression(ads);
  // Two and not four: impressions fired while the log was on are dropped, not kept for later.
  EXPECT_EQ(eng::Attribution::Reports().size(), 2u);
}

}  // namespace
