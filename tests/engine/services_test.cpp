#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/android.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/remote_config.h"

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

TEST(Analytics, EventsAreKeptAndAppendedOneLineEach) {
  auto dir = std::filesystem::temp_directory_path() / "cook_events_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    eng::EngineConfig cfg;
    cfg.dataPath = dir.string();
    eng::Engine engine(cfg);
    engine.Advance(0.5f);
    eng::Analytics::LogEvent("Main_Menu_Screen");
    eng::Analytics::ProgressionEvent(eng::Analytics::Progression::Complete, "LunchMode", "Level_3");
    eng::Analytics::DesignEvent("UI_Navigation:Main_Menu_Screen: Play_BtnClick");
    eng::Analytics::SetScreenName("LunchModeGamePlay");

    const auto& ev = eng::Analytics::Recent();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0]["type"], "event");
    EXPECT_EQ(ev[0]["name"], "Main_Menu_Screen");
    EXPECT_NEAR(ev[0]["time"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(ev[1]["type"], "progression");
    EXPECT_EQ(ev[1]["status"], "complete");
    EXPECT_EQ(ev[1]["part2"], "Level_3");
    EXPECT_EQ(ev[2]["name"], "UI_Navigation:Main_Menu_Screen: Play_BtnClick");
    EXPECT_EQ(ev[3]["type"], "screen");
  }
  std::ifstream in(dir / "events.jsonl");
  std::vector<eng::Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(eng::Json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["part1"], "LunchMode");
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

TEST(Stand_ins, ConsentNeedsNoFormAndNoOtherAppIsInstalled) {
  eng::Engine engine;
  bool required = true, shown = false;
  eng::Consent::RequestInfoUpdate([&](bool r) { required = r; });
  eng::Consent::ShowForm([&] { shown = true; });
  EXPECT_FALSE(required);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(eng::Consent::CanRequestAds());
  EXPECT_FALSE(eng::Android::IsAppInstalled("com.example.other"));
  eng::Android::ShowToast("Your Balance is Insufficient");
  EXPECT_EQ(eng::Android::LastToast(), "Your Balance is Insufficient");
}

}  // namespace
