/*
 * Checks the analytics, remote config, Android, consent and attribution services on an engine that
 * is stepped by hand. Remote config, consent and attribution answer from the frame loop and not
 * inside the call, so their tests make a request, Advance past the delay and then read what the
 * callbacks recorded. Analytics instead holds events until their back end is initialised and then
 * writes them to a file at once. Each test creates an Engine before it uses a service, and the
 * service calls themselves name no engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/android.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/widgets.h"

namespace {

TEST(Analytics, EventsWaitForTheirBackEndThenGoOneLineEachInOrder) {
  auto dir = std::filesystem::temp_directory_path() / "cook_events_test";
  // Lines left by an earlier run that stopped half way would upset the counts below, so the folder
  // starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Reads the whole file again on each call. A file that does not exist yet gives an empty list,
  // which is what the check before Initialize relies on.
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
    // These four events belong to two back ends: the named event and the screen name go to
    // EventLog, the progression and design events to Analytics.
    eng::Analytics::LogEvent("Main_Menu_Screen");
    eng::Analytics::ProgressionEvent(eng::Analytics::Progression::Complete, "LunchMode", "Level_3");
    eng::Analytics::DesignEvent("UI_Navigation:Main_Menu_Screen: Play_BtnClick");
    eng::Analytics::SetScreenName("LunchModeGamePlay");
    EXPECT_EQ(eng::Analytics::QueuedCount(), 4u);
    EXPECT_TRUE(lines().empty());  // nothing delivered before initialise

    // Moves the clock to about 1.5 s, so that an event stamped on delivery could not pass for one
    // stamped when it was sent at 0.5 s.
    engine.Advance(1.f);
    eng::Analytics::Initialize(Backend::EventLog);
    auto first = lines();
    ASSERT_EQ(first.size(), 2u);  // the named event and the screen name, in order
    EXPECT_EQ(first[0]["name"], "Main_Menu_Screen");
    EXPECT_NEAR(first[0]["time"].get<double>(), 0.5, 0.02);  // the time it was sent
    EXPECT_EQ(first[1]["type"], "screen");
    eng::Analytics::Initialize(Backend::Analytics);
    // A second Initialize must not deliver the queue again; the count of five below would show any
    // repeat.
    eng::Analytics::Initialize(Backend::Analytics);  // once
    eng::Analytics::DesignEvent("after");

    // Recent keeps the order of sending, so the progression event is at index 1. The file keeps
    // the order of delivery, where the same event is third, behind the screen name.
    const auto& ev = eng::Analytics::Recent();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[1]["type"], "progression");
    EXPECT_EQ(ev[1]["status"], "complete");
    EXPECT_EQ(ev[1]["part2"], "Level_3");
    EXPECT_EQ(eng::Analytics::QueuedCount(), 0u);
  }
  // Read after the engine is gone, so the five lines must have reached the file and outlived it.
  auto all = lines();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[2]["part1"], "LunchMode");
  EXPECT_EQ(all[3]["name"], "UI_Navigation:Main_Menu_Screen: Play_BtnClick");
  EXPECT_EQ(all[4]["name"], "after");
  std::filesystem::remove_all(dir);
}

TEST(RemoteConfig, DefaultsStandUntilAnActivatedFetchAndEveryAnswerComesLater) {
  eng::Engine engine;
  eng::RemoteConfig::SetServerForTest(
      {{"values", {{"vep_delay", "oops"}, {"vep_banner", "FALSE"}, {"vep_doc", {{"a", 1}}}}},
       {"latencySeconds", 0.5}});
  eng::RemoteConfig::SetDefaults(
      {{"vep_banner", "true"}, {"vep_delay", "30"}, {"vep_rate", "0.5"}});
  // SetDefaults takes effect on a later frame. Until then the key has no value, and a missing
  // value reads as the number 0.
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_delay").LongValue(), 0);  // defaults land later
  engine.Frame(1.f / 60);
  EXPECT_TRUE(eng::RemoteConfig::GetValue("vep_banner").BooleanValue());
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_delay").LongValue(), 30);
  EXPECT_DOUBLE_EQ(eng::RemoteConfig::GetValue("vep_rate").DoubleValue(), 0.5);
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_absent").StringValue(), "");

  std::vector<std::string> steps;
  // The fetch callback starts the activation itself, so steps shows the two answers in the order
  // they arrive.
  eng::RemoteConfig::Fetch(std::chrono::minutes(1), [&](eng::RemoteConfig::TaskEnd end) {
    steps.push_back(end == eng::RemoteConfig::TaskEnd::Completed ? "fetched" : "failed");
    eng::RemoteConfig::Activate(
        [&](bool changed) { steps.push_back(changed ? "changed" : "same"); });
  });
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(eng::RemoteConfig::Info().lastFetchStatus, eng::RemoteConfig::LastFetchStatus::Pending);
  // Passes the 0.5 s latency, so the fetch ends and its callback calls Activate. That call's own
  // answer is still to come when this Advance returns, which is why the old default is still read
  // below.
  engine.Advance(0.6f);
  EXPECT_EQ(steps, std::vector<std::string>{"fetched"});
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_delay").LongValue(), 30);  // fetched, not active
  engine.Advance(0.6f);
  EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "changed"}));
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_delay").LongValue(), 0);  // not a number reads 0
  EXPECT_FALSE(eng::RemoteConfig::GetValue("vep_banner").BooleanValue());
  // A value that is a JSON object on the server is handed out as its compact text.
  EXPECT_EQ(eng::RemoteConfig::GetValue("vep_doc").StringValue(), R"({"a":1})");
}

TEST(RemoteConfig, FailedFetchesReportWhyAndNoServerMeansNoNetwork) {
  using namespace eng::RemoteConfig;
  // How the task ended and what the fetch achieved are separate answers. A throttled fetch ends as
  // Completed while its status is Failure, so a caller that looks only at the task end would miss
  // it.
  struct Case {
    const char* result;
    TaskEnd end;
    LastFetchStatus status;
    FetchFailureReason reason;
  };
  const Case cases[] = {
      {"cancelled", TaskEnd::Cancelled, LastFetchStatus::Failure, FetchFailureReason::Error},
      {"faulted", TaskEnd::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
      {"throttled", TaskEnd::Completed, LastFetchStatus::Failure, FetchFailureReason::Throttled},
      {"pending", TaskEnd::Completed, LastFetchStatus::Pending, FetchFailureReason::None},
      {nullptr, TaskEnd::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
  };
  for (const Case& c : cases) {
    eng::Engine engine;
    // A null result stands for having no server at all, which must end like a faulted fetch.
    if (c.result)
      SetServerForTest(
          {{"result", c.result}, {"values", {{"k", "server"}}}, {"latencySeconds", 0}});
    else
      SetServerForTest(nullptr);  // no file in the data folder
    // Starts empty, so a callback that never ran cannot be mistaken for one of the TaskEnd values.
    std::optional<TaskEnd> end;
    Fetch(std::chrono::minutes(1), [&](TaskEnd e) { end = e; });
    Activate();
    engine.Advance(0.5f);
    // Stops the test before an empty optional is read. The null case needs its own text, since a
    // null char pointer must not be streamed.
    ASSERT_TRUE(end) << (c.result ? c.result : "no server");
    EXPECT_EQ(*end, c.end);
    EXPECT_EQ(Info().lastFetchStatus, c.status);
    EXPECT_EQ(Info().lastFetchFailureReason, c.reason);
    EXPECT_EQ(GetValue("k").StringValue(), "");  // nothing fetched is ever active
  }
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
  // An empty string means success; any other text is the error message.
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
  // The callback belongs to the closing of the form, not to its appearance, so only the info
  // update has answered so far.
  EXPECT_EQ(calls.size(), 1u);  // waits for the player
  eng::GameObject* refuse = eng::FindByPath("ConsentForm/Box/Refuse");
  ASSERT_NE(refuse, nullptr);
  refuse->GetComponent<eng::Button>()->Click();
  engine.Advance(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"ok", "ok"}));
  EXPECT_FALSE(eng::Consent::FormShowing());
  EXPECT_TRUE(eng::Consent::CanRequestAds());
  // A refusal still allows ads to be requested, just not personalised ones. It is stored as 0, and
  // the default of -1 tells that apart from no stored answer.
  EXPECT_FALSE(eng::Consent::PersonalisedAdsAllowed());
  EXPECT_EQ(eng::PlayerPrefs::GetInt("ConsentSdk_answer", -1), 0);

  // Next update: the answer stands, no form is needed.
  eng::Consent::RequestInfoUpdate(false, record);
  engine.Advance(0.3f);
  EXPECT_EQ(eng::Consent::GetStatus(), Status::Obtained);
  eng::Consent::LoadAndShowFormIfRequired(record);
  engine.Advance(0.3f);
  EXPECT_FALSE(eng::Consent::FormShowing());
  // Still the one form from before: the second LoadAndShowFormIfRequired found consent Obtained
  // and showed nothing.
  EXPECT_EQ(eng::Consent::FormShowCount(), 1);
}

TEST(Consent, ScriptedErrorsAndNoFormNeeded) {
  eng::Engine engine;
  std::vector<std::string> errors;
  auto record = [&](const std::string& e) { errors.push_back(e); };
  // Script fields that are not named take their defaults, so each SetScript call describes the
  // whole script afresh.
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
  // The three entries are the failed update, the second update's empty success and the form's
  // error, so index 2 is the form's.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_FALSE(errors[2].empty());
  EXPECT_FALSE(eng::Consent::FormShowing());

  eng::Consent::SetScript({.formRequired = false});
  eng::Consent::RequestInfoUpdate(false, record);
  engine.Advance(0.3f);
  // With no form required, both kinds of ads are allowed without the player being asked.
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
  // Start has been called but not yet answered, so this report is dropped and not queued.
  eng::Attribution::LogAdRevenue(report);
  engine.Advance(0.5f);
  EXPECT_EQ(responses.size(), 1u);
  EXPECT_TRUE(eng::Attribution::IsInitialized());
  eng::Attribution::LogAdRevenue(report);  // module not started
  eng::Attribution::StartAdRevenue();
  eng::Attribution::LogAdRevenue(report);
  // Of three identical reports only the last is kept: the first came before initialisation ended
  // and the second before StartAdRevenue.
  ASSERT_EQ(eng::Attribution::Reports().size(), 1u);
  EXPECT_EQ(eng::Attribution::Reports()[0].currency, "EUR");
  // The listener refers to responses, which is destroyed before the engine, so it is taken off
  // while both still exist.
  eng::Attribution::RemoveRequestResponseListener(id);
  // The key given to Init must not show up in any recent log line.
  for (const auto& line : eng::Log::recent())
    EXPECT_EQ(line.find("0123456789abcdefghijkl"), std::string::npos) << line;
}

}  // namespace
