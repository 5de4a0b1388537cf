#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/android.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/widgets.h"

namespace {

using eng::AdsSdk::Format;

TEST(AdsSdk, NothingIsReadyUnlessATestMarksItAndShowingConsumesIt) {
  eng::Engine engine;
  int calls = 0;
  EXPECT_FALSE(eng::AdsSdk::IsReady(Format::Rewarded));
  EXPECT_FALSE(eng::AdsSdk::Show(Format::Rewarded, [&](bool) { calls++; }));
  EXPECT_EQ(calls, 0);

  eng::AdsSdk::SetTestAdReady(Format::Rewarded, false);
  eng::AdsSdk::SetTestAdReady(Format::Rewarded, true);
  EXPECT_FALSE(eng::AdsSdk::IsReady(Format::Interstitial));
  std::vector<bool> watched;
  auto record = [&](bool w) { watched.push_back(w); };
  EXPECT_TRUE(eng::AdsSdk::Show(Format::Rewarded, record));
  EXPECT_TRUE(eng::AdsSdk::Show(Format::Rewarded, record));
  EXPECT_FALSE(eng::AdsSdk::Show(Format::Rewarded, record));
  EXPECT_EQ(watched, (std::vector<bool>{false, true}));
}

TEST(Analytics, EventsWaitForTheirBackEndThenGoOneLineEachInOrder) {
  auto dir = std::filesystem::temp_directory_path() / "cook_events_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto lines = [&] {
    std::ifstream in(dir / "events.jsonl");
    std::vector<eng::Json> out;
    for (std::string line; std::getline(in, line);) out.push_back(eng::Json::parse(line));
    return out;
  };
  using eng::Analytics::Backend;
  {
    eng::EngineConfig cfg;
    cfg.dataPath = dir.string();
    eng::Engine engine(cfg);
    engine.Advance(0.5f);
    eng::Analytics::LogEvent("Main_Menu_Screen");
    eng::Analytics::ProgressionEvent(eng::Analytics::Progression::Complete, "LunchMode", "Level_3");
    eng::Analytics::DesignEvent("UI_Navigation:Main_Menu_Screen: Play_BtnClick");
    eng::Analytics::SetScreenName("LunchModeGamePlay");
    EXPECT_EQ(eng::Analytics::QueuedCount(), 4u);
    EXPECT_TRUE(lines().empty());  // nothing delivered before initialise

    engine.Advance(1.f);
    eng::Analytics::Initialize(Backend::EventLog);
    auto first = lines();
    ASSERT_EQ(first.size(), 2u);  // the named event and the screen name, in order
    EXPECT_EQ(first[0]["name"], "Main_Menu_Screen");
    EXPECT_NEAR(first[0]["time"].get<double>(), 0.5, 0.02);  // the time it was sent
    EXPECT_EQ(first[1]["type"], "screen");
    eng::Analytics::Initialize(Backend::Analytics);
    eng::Analytics::Initialize(Backend::Analytics);  // once
    eng::Analytics::DesignEvent("after");

    const auto& ev = eng::Analytics::Recent();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[1]["type"], "progression");
    EXPECT_EQ(ev[1]["status"], "complete");
    EXPECT_EQ(ev[1]["part2"], "Level_3");
    EXPECT_EQ(eng::Analytics::QueuedCount(), 0u);
  }
  auto all = lines();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[2]["part1"], "LunchMode");
  EXPECT_EQ(all[3]["name"], "UI_Navigation:Main_Menu_Screen: Play_BtnClick");
  EXPECT_EQ(all[4]["name"], "after");
  std::filesystem::remove_all(dir);
}

TEST(RemoteConfig, DefaultsStandUntilAFetchActivatesNewValues) {
  eng::Engine engine;
  eng::RemoteConfig::SetDefaults(
      {{"vep_banner", "true"}, {"vep_delay", "30"}, {"vep_rate", "0.5"}});
  std::vector<bool> changed;
  auto done = [&](bool c) { changed.push_back(c); };
  eng::RemoteConfig::FetchAndActivate(done);
  EXPECT_TRUE(eng::RemoteConfig::GetBool("vep_banner"));
  EXPECT_EQ(eng::RemoteConfig::GetLong("vep_delay"), 30);
  EXPECT_DOUBLE_EQ(eng::RemoteConfig::GetDouble("vep_rate"), 0.5);
  EXPECT_EQ(eng::RemoteConfig::GetString("vep_absent"), "");

  eng::RemoteConfig::SetFetchedForTest("vep_delay", "oops");
  eng::RemoteConfig::SetFetchedForTest("vep_banner", "FALSE");
  EXPECT_EQ(eng::RemoteConfig::GetLong("vep_delay"), 30);  // not active before the fetch
  eng::RemoteConfig::FetchAndActivate(done);
  EXPECT_EQ(eng::RemoteConfig::GetLong("vep_delay"), 0);  // not a number reads as 0
  EXPECT_FALSE(eng::RemoteConfig::GetBool("vep_banner"));
  EXPECT_EQ(changed, (std::vector<bool>{false, true}));
}

TEST(Stand_ins, NoOtherAppIsInstalledAndToastsAreKept) {
  eng::Engine engine;
  EXPECT_FALSE(eng::Android::IsAppInstalled("com.example.other"));
  eng::Android::ShowToast("Your Balance is Insufficient");
  EXPECT_EQ(eng::Android::LastToast(), "Your Balance is Insufficient");
}

// The consent component answers on the frame loop; its form is answered by a tap.
TEST(Consent, FormIsRequiredOnceAnsweredInTheWindowAndRemembered) {
  eng::Engine engine;
  using eng::Consent::Status;
  std::vector<std::string> calls;
  auto record = [&](const std::string& e) { calls.push_back(e.empty() ? "ok" : "error"); };
  EXPECT_FALSE(eng::Consent::CanRequestAds());
  eng::Consent::RequestInfoUpdate(false, record);
  EXPECT_TRUE(calls.empty());  // never inside the call
  engine.Advance(0.3f);
  ASSERT_EQ(calls, std::vector<std::string>{"ok"});
  EXPECT_EQ(eng::Consent::GetStatus(), Status::Required);
  EXPECT_FALSE(eng::Consent::CanRequestAds());

  eng::Consent::LoadAndShowFormIfRequired(record);
  engine.Advance(0.3f);
  ASSERT_TRUE(eng::Consent::FormShowing());
  EXPECT_EQ(calls.size(), 1u);  // waits for the player
  eng::GameObject* refuse = eng::FindByPath("ConsentForm/Box/Refuse");
  ASSERT_NE(refuse, nullptr);
  refuse->GetComponent<eng::Button>()->Click();
  engine.Advance(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok", "ok"}));
  EXPECT_FALSE(eng::Consent::FormShowing());
  EXPECT_TRUE(eng::Consent::CanRequestAds());
  EXPECT_FALSE(eng::Consent::PersonalisedAdsAllowed());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("ConsentSdk_answer", -1), 0);

  // Next update: the answer stands, no form is needed.
  eng::Consent::RequestInfoUpdate(false, record);
  engine.Advance(0.3f);
  EXPECT_EQ(eng::Consent::GetStatus(), Status::Obtained);
  eng::Consent::LoadAndShowFormIfRequired(record);
  engine.Advance(0.3f);
  EXPECT_FALSE(eng::Consent::FormShowing());
  EXPECT_EQ(eng::Consent::FormShowCount(), 1);
}

TEST(Consent, ScriptedErrorsAndNoFormNeeded) {
  eng::Engine engine;
  std::vector<std::string> errors;
  auto record = [&](const std::string& e) { errors.push_back(e); };
  eng::Consent::SetScript({.formRequired = true, .infoError = true});
  eng::Consent::RequestInfoUpdate(false, record);
  engine.Advance(0.3f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(errors[0].empty());
  EXPECT_EQ(eng::Consent::GetStatus(), eng::Consent::Status::Unknown);

  eng::Consent::SetScript({.formRequired = true, .formError = true});
  eng::Consent::RequestInfoUpdate(false, record);
  engine.Advance(0.3f);
  eng::Consent::LoadAndShowFormIfRequired(record);
  engine.Advance(0.3f);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_FALSE(errors[2].empty());
  EXPECT_FALSE(eng::Consent::FormShowing());

  eng::Consent::SetScript({.formRequired = false});
  eng::Consent::RequestInfoUpdate(false, record);
  engine.Advance(0.3f);
  EXPECT_TRUE(eng::Consent::CanRequestAds());
  EXPECT_TRUE(eng::Consent::PersonalisedAdsAllowed());
}

TEST(Attribution, AnswersLaterAndTakesRevenueOnlyOnceItsModuleRuns) {
  eng::Engine engine;
  std::vector<std::string> responses;
  int id = eng::Attribution::AddRequestResponseListener(
      [&](const std::string& r) { responses.push_back(r); });
  eng::Attribution::RevenueReport report{"admob",
                                         eng::Attribution::MediationNetwork::AdNetworkSdk,
                                         0.01,
                                         "EUR",
                                         {{"ad_unit", "u"}, {"ad_type", "banner"}}};
  eng::Attribution::Start();  // not initialised: nothing happens
  eng::Attribution::Init("0123456789abcdefghijkl");
  eng::Attribution::Start();
  EXPECT_FALSE(eng::Attribution::IsInitialized());
  eng::Attribution::LogAdRevenue(report);
  engine.Advance(0.5f);
  EXPECT_EQ(responses.size(), 1u);
  EXPECT_TRUE(eng::Attribution::IsInitialized());
  eng::Attribution::LogAdRevenue(report);  // module not started
  eng::Attribution::StartAdRevenue();
  eng::Attribution::LogAdRevenue(report);
  ASSERT_EQ(eng::Attribution::Reports().size(), 1u);
  EXPECT_EQ(eng::Attribution::Reports()[0].currency, "EUR");
  eng::Attribution::RemoveRequestResponseListener(id);
  for (const auto& line : eng::Log::Recent())
    EXPECT_EQ(line.find("0123456789abcdefghijkl"), std::string::npos) << line;
}

}  // namespace
