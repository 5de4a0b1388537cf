// The simulated ad SDKs: answers come later on the frame loop, fills follow the
// simulation document, and a shown ad is a test ad that plays out or is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ad_mediation.h"
#include "platform/ad_network.h"
#include "platform/ads_sdk.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

namespace AN = eng::AdNetwork;
namespace AM = eng::AdMediation;

// A short, predictable simulation: quick start, quick loads, a one-second rewarded ad.
void QuickSim(eng::Json extra = eng::Json::object()) {
  // Times are in seconds of engine time. The network starts after 0.1, mediation after 0.2 and a
  // load takes 0.2, so one Advance(0.3f) gets past any single one of them.
  eng::Json doc = {{"initSeconds", {{"adNetwork", 0.1}, {"adMediation", 0.2}}},
                   {"loadSeconds", 0.2},
                   {"adSeconds", {{"rewarded", 1}, {"interstitial", 0.5}}}};
  // An override replaces a whole top-level entry and is not merged into it. A test that changes
  // one start time therefore has to give both.
  doc.update(extra);
  eng::AdSim::Configure(doc);
}

// Requests one ad and runs the clock until it answers; 0 means no ad was given. The callback
// writes to locals of this function, so the answer has to arrive within the 0.3 s advanced here,
// which the 0.2 s load time allows. The error text is written only on failure, so a string passed
// in keeps its earlier value after a fill. Each call also moves the whole engine on by 0.3 s.
AN::AdId LoadOne(eng::Engine& engine, AN::Format f, const std::string& unit, std::string* error) {
  AN::AdId got = 0;
  bool answered = false;
  AN::Load(f, unit, [&](AN::AdId ad, const AN::AdError* e) {
    answered = true;
    got = ad;
    if (e && error) *error = e->message;
  });
  EXPECT_FALSE(answered) << "a load never answers inside the call";
  engine.Advance(0.3f);
  EXPECT_TRUE(answered);
  return got;
}

TEST(AdNetworkSim, LoadsAnswerLaterAndFillByTheDocumentAndTheScript) {
  eng::Engine engine;
  // The unit "never" is refused each time and "third" fills on every third request. The unit "u"
  // is not listed, and it fills.
  QuickSim({{"fill", {{"units", {{"never", "never"}, {"third", {{"every", 3}}}}}}}});
  bool ready = false;
  AN::Initialize([&](const std::vector<AN::AdapterStatus>&) { ready = true; });
  EXPECT_FALSE(ready);
  std::string error;
  // The request is made before the 0.1 s start, so it yields 0 even though the 0.3 s advanced
  // inside LoadOne carries the SDK past that start. That same advance is what makes ready true on
  // the next line.
  EXPECT_EQ(LoadOne(engine, AN::Format::Rewarded, "u", &error), 0u);  // not started yet
  ASSERT_TRUE(ready);

  EXPECT_NE(LoadOne(engine, AN::Format::Rewarded, "u", nullptr), 0u);
  EXPECT_EQ(LoadOne(engine, AN::Format::Rewarded, "never", &error), 0u);
  EXPECT_EQ(error, "No fill.");
  std::vector<bool> thirds;
  // Six requests cover two rounds of three: the third and the sixth fill, so counting goes on
  // after a fill.
  for (int i = 0; i < 6; ++i)
    thirds.push_back(LoadOne(engine, AN::Format::Interstitial, "third", nullptr) != 0);
  EXPECT_EQ(thirds, (std::vector<bool>{false, false, true, false, false, true}));

  // A scripted fill wins over the document in both directions: a unit the document refuses now
  // fills, and one that filled is now refused.
  eng::AdSim::SetFill("never", true);  // the script's `ad fill never on`
  EXPECT_NE(LoadOne(engine, AN::Format::Rewarded, "never", nullptr), 0u);
  eng::AdSim::SetFill("u", false);
  EXPECT_EQ(LoadOne(engine, AN::Format::Rewarded, "u", nullptr), 0u);
}

struct Seen {
  std::vector<std::string> events;
  // The handlers keep a pointer to this object, so it must stay where it is and live until the
  // last event has come. Rewards are not among these events; they arrive through the callback
  // given to Show.
  AN::AdEvents Events() {
    AN::AdEvents ev;
    ev.opened = [this] { events.push_back("opened"); };
    ev.impression = [this] { events.push_back("impression"); };
    ev.paid = [this](const AN::AdValue& v) {
      events.push_back("paid " + std::to_string(v.valueMicros));
    };
    ev.closed = [this] { events.push_back("closed"); };
    ev.failedToShow = [this](const AN::AdError&) { events.push_back("failed"); };
    return ev;
  }
};

// Each load, of either SDK and of banners too, is personalised only while the player's
// consent allows it: a refusal makes every later request non-personalised.
TEST(AdNetworkSim, EachRequestCarriesTheConsentOfItsMoment) {
  eng::Engine engine;
  QuickSim();
  using K = eng::AdSim::RequestKind;
  // Both SDKs are past their start (0.1 s and 0.2 s) before the first counted load, so a request
  // is not turned away for coming too early.
  AN::Initialize(nullptr);
  AM::Initialize({"med-unit"});
  engine.Advance(0.3f);
  // Gives the running totals as (personalised, non-personalised). They are not reset between the
  // steps, so each expectation adds to the one before: (0, 1), then (3, 1), then (3, 3).
  auto requests = [] {
    return std::pair{eng::AdSim::Requests(K::Personalised),
                     eng::AdSim::Requests(K::NonPersonalised)};
  };
  LoadOne(engine, AN::Format::Rewarded, "u", nullptr);  // consent never asked: not personalised
  EXPECT_EQ(requests(), std::pair(0, 1));

  // Writing the stored answer directly replaces going through the form. The next loads follow it
  // without either SDK being started again.
  eng::PlayerPrefs::SetInt("ConsentSdk_answer", 1);  // accepted
  LoadOne(engine, AN::Format::Interstitial, "u", nullptr);
  AM::LoadRewardedAd("med-unit");
  AN::LoadBanner(AN::CreateBanner("b", AN::MediumRectangle(), 0));
  engine.Advance(0.3f);
  // The interstitial, the mediation rewarded ad and the banner add three personalised requests;
  // the earlier non-personalised one stays counted as it was.
  EXPECT_EQ(requests(), std::pair(3, 1));

  eng::PlayerPrefs::SetInt("ConsentSdk_answer", 0);  // refused
  LoadOne(engine, AN::Format::Rewarded, "u", nullptr);
  AM::LoadInterstitial("med-unit");
  engine.Advance(0.3f);
  EXPECT_EQ(requests(), std::pair(3, 3));

  K kind;
  EXPECT_TRUE(eng::AdSim::ParseRequestKind("non-personalised", kind));
  EXPECT_EQ(kind, K::NonPersonalised);
  // The spelling with a z is not accepted as another form of the name.
  EXPECT_FALSE(eng::AdSim::ParseRequestKind("personalized", kind));
}

TEST(AdNetworkSim, ARewardedTestAdPaysOnlyWhenItRunsToTheEnd) {
  struct Case {
    eng::AdSim::Outcome outcome;
    std::vector<std::string> events;
  };
  using O = eng::AdSim::Outcome;
  // The three outcomes that show the ad all report an impression and a payment, even when the
  // player skips. Only the reward differs, and it may come after the close, so "closed" without a
  // reward does not yet mean that none will follow.
  const Case cases[] = {
      {O::Watched, {"opened", "impression", "paid 12345", "reward", "closed"}},
      {O::Skipped, {"opened", "impression", "paid 12345", "closed"}},
      {O::RewardAfterClose, {"opened", "impression", "paid 12345", "closed", "reward"}},
      {O::Fail, {"failed"}},
  };
  for (const Case& c : cases) {
    eng::Engine engine;
    QuickSim();
    AN::Initialize({});
    engine.Advance(0.2f);
    AN::AdId ad = LoadOne(engine, AN::Format::Rewarded, "u", nullptr);
    ASSERT_NE(ad, 0u);
    Seen seen;
    AN::SetEvents(ad, seen.Events());
    // The outcome has to be chosen before Show, since it decides how the coming ad plays out.
    eng::AdSim::SetNextOutcome(c.outcome);
    // The reward goes into the same list as the other events, so its place relative to "closed"
    // can be compared.
    AN::Show(ad, [&](const AN::Reward&) { seen.events.push_back("reward"); });
    EXPECT_TRUE(seen.events.empty()) << "events come later";
    // The ad counts as active as soon as Show returns, before its first event. A show that fails
    // never becomes active.
    EXPECT_EQ(eng::AdSim::Current().active, c.outcome != O::Fail);
    // Two seconds outlast the one-second rewarded ad, leaving room for a reward that follows the
    // close.
    engine.Advance(2.f);
    EXPECT_EQ(seen.events, c.events) << static_cast<int>(c.outcome);
    EXPECT_FALSE(eng::AdSim::Current().active);
    // After a failed show the ad is still loaded and can be shown again.
    EXPECT_EQ(AN::CanShow(ad), c.outcome == O::Fail);  // a shown ad is used up
  }
}

TEST(AdNetworkSim, APlayerClosingEarlyIsASkipAndAtTheEndIsPaid) {
  eng::Engine engine;
  QuickSim();
  eng::AdSim::SetPlayerPresent(true);
  AN::Initialize({});
  engine.Advance(0.2f);
  // The rewarded ad lasts one second: closing at 0.5 s is too early and pays nothing, while
  // closing at 1.2 s comes after the end and pays.
  for (float closeAt : {0.5f, 1.2f}) {
    AN::AdId ad = LoadOne(engine, AN::Format::Rewarded, "u", nullptr);
    bool rewarded = false, closed = false;
    AN::AdEvents ev;
    ev.closed = [&] { closed = true; };
    AN::SetEvents(ad, ev);
    AN::Show(ad, [&](const AN::Reward&) { rewarded = true; });
    engine.Advance(closeAt);
    ASSERT_TRUE(eng::AdSim::Current().active) << "with a player present the ad waits for the close";
    EXPECT_EQ(eng::AdSim::Current().format, "rewarded");
    eng::AdSim::Close();
    engine.Advance(0.1f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewarded, closeAt > 1.f);
  }
}

TEST(AdMediationSim, InitialisesAtItsTimeAndServesByUnitWithEventsToEverySubscriber) {
  eng::Engine engine;
  QuickSim();
  int inits = 0;
  AM::SubscribeInitialized([&] { ++inits; });
  AM::Initialize({"r"});
  AM::LoadRewardedAd("r");  // before initialisation: ignored
  engine.Advance(0.3f);
  EXPECT_EQ(inits, 1);
  EXPECT_FALSE(AM::IsRewardedAdReady("r"));
  std::vector<std::string> seen;
  AM::Events ev;
  ev.loaded = [&](const std::string& u, const AM::AdInfo&) { seen.push_back("loaded " + u); };
  ev.receivedReward = [&](const std::string&, const AM::Reward&, const AM::AdInfo&) {
    seen.push_back("reward");
  };
  ev.revenuePaid = [&](const std::string&, const AM::AdInfo& i) {
    // std::to_string prints six decimals, just enough to show 0.012345 in full.
    seen.push_back("revenue " + std::to_string(i.revenue));
  };
  ev.hidden = [&](const std::string&, const AM::AdInfo&) { seen.push_back("hidden"); };
  // Subscribing before the second load is needed for the list to include its "loaded" event.
  AM::Subscribe(AM::Format::Rewarded, ev);
  AM::LoadRewardedAd("r");
  engine.Advance(0.3f);
  EXPECT_TRUE(AM::IsRewardedAdReady("r"));
  AM::ShowRewardedAd("r");
  // Readiness drops inside the Show call itself, before a frame has run.
  EXPECT_FALSE(AM::IsRewardedAdReady("r"));
  engine.Advance(2.f);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded r", "revenue 0.012345", "reward", "hidden"}));
}

TEST(AdMediationSim, NeverInitialisesWhenTheDocumentSaysSo) {
  eng::Engine engine;
  // A null start time means never, unlike a number of seconds. The network's time is repeated
  // because the whole initSeconds entry is replaced.
  QuickSim({{"initSeconds", {{"adNetwork", 0.1}, {"adMediation", nullptr}}}});
  int inits = 0;
  AM::SubscribeInitialized([&] { ++inits; });
  AM::Initialize({});
  engine.Advance(30.f);
  EXPECT_EQ(inits, 0);
  EXPECT_FALSE(AM::IsInitialized());
}

}  // namespace
