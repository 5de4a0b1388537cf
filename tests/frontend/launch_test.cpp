// The launch road on the whole game's scenes: terms once, consent refreshed on every
// launch, the answer honoured, and one move per scene.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsPlugin.h"
#include "ads/AppFlyerHandler.h"
#include "ads_test_support.h"
#include "frontend/consent/ConsentFlow.h"
#include "game/game.h"
#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {

using Prefs = std::vector<std::pair<std::string, eng::PrefValue>>;
constexpr float kFrame = 1.f / 60;

int Count(const std::string& type, const std::string& name) {
  int n = 0;
  for (const auto& e : eng::Analytics::Recent())
    if (e.value("type", "") == type && e.value("name", "") == name) ++n;
  return n;
}

int Pref(const std::string& key) { return eng::PlayerPrefs::GetInt(key, -999); }
std::string Scene() { return eng::SceneManager::activeScene().name; }
bool Active(const std::string& path) {
  eng::GameObject* o = eng::FindByPath(path);
  return o && o->activeInHierarchy();
}

// One run of the game: a process from launch, on the store an earlier run left.
class GameRun {
 public:
  explicit GameRun(const Prefs& saved = {}) {
    for (auto& [k, v] : saved) {
      if (auto* i = std::get_if<int>(&v)) eng::PlayerPrefs::SetInt(k, *i);
      if (auto* f = std::get_if<float>(&v)) eng::PlayerPrefs::SetFloat(k, *f);
    }
    ads::MediationSettings::Reset();
    ads_test::QuickAds();
    cook::RegisterAllScenes();
    eng::SceneManager::LoadScene(0);
    engine.Advance(0.2f);
  }
  // The ads start, the launch app-open ad plays, and the game moves on to the menu.
  void ToMenu() {
    ads_test::Until(engine, 12, [] { return Scene() == "UIMainMenu"; });
  }
  void Tap(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    const eng::Vec2 p = o->worldRect().center;
    ASSERT_EQ(engine.ClickTarget(p), o) << "tap on " << path;
    engine.PointerDown(p);
    engine.PointerUp(p);
    engine.Frame(kFrame);
  }
  void AcceptTerms() {
    engine.Advance(1.2f);
    Tap("Canvas/TermsPanel/PopUp/AcceptToggle");
    Tap("Canvas/TermsPanel/PopUp/Accept");
    engine.Advance(0.8f);
  }
  void Answer(bool accept) {
    ASSERT_TRUE(eng::Consent::FormShowing());
    Tap(accept ? "ConsentForm/Box/Accept" : "ConsentForm/Box/Refuse");
    engine.Advance(0.3f);
    ToMenu();
  }
  Prefs Saved() { return engine.prefs().entries(); }
  eng::Engine engine;
};

TEST(Launch, FreshInstallShowsTheTermsASecondLaunchRefreshesConsentOnly) {
  Prefs saved;
  {
    GameRun first;
    EXPECT_EQ(eng::SceneManager::SceneNameAt(0), Scene());
    EXPECT_EQ(eng::SceneManager::SceneNameAt(1), "UserConsent");
    EXPECT_EQ(eng::SceneManager::SceneNameAt(2), "UIMainMenu");
    ASSERT_TRUE(Active("Canvas/TermsPanel"));
    first.engine.Advance(1.2f);
    // Until the box is ticked the accept button takes no tap.
    const eng::Vec2 accept = eng::FindByPath("Canvas/TermsPanel/PopUp/Accept")->worldRect().center;
    first.engine.PointerDown(accept);
    first.engine.PointerUp(accept);
    first.engine.Frame(kFrame);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("TermsShown"));
    first.AcceptTerms();
    EXPECT_EQ(Pref("TermsShown"), 1);
    EXPECT_EQ(Pref("userConsent"), 1);
    EXPECT_FALSE(Active("Canvas/TermsPanel"));
    first.Answer(true);
    ASSERT_EQ(Scene(), "UIMainMenu");
    EXPECT_EQ(Pref("userConsent"), 2);
    EXPECT_EQ(Pref("unlockedLevels"), 1);
    EXPECT_EQ(Pref("totalGems"), 0);
    EXPECT_TRUE(eng::Analytics::IsInitialized(eng::Analytics::Backend::Analytics));
    EXPECT_TRUE(eng::Analytics::IsInitialized(eng::Analytics::Backend::EventLog));
    EXPECT_EQ(eng::Analytics::QueuedCount(), 0u);
    EXPECT_EQ(Count("event", "Main_Menu_Screen"), 1);
    EXPECT_EQ(eng::Consent::FormShowCount(), 1);
    saved = first.Saved();
  }

  GameRun second(saved);
  EXPECT_FALSE(eng::FindByPath("Canvas/TermsPanel")->activeSelf());
  EXPECT_EQ(eng::Consent::InfoRequestCount(), 1);  // refreshed before the ads start
  EXPECT_FALSE(eng::Consent::FormShowing());
  second.ToMenu();
  EXPECT_EQ(Scene(), "UIMainMenu");
  EXPECT_EQ(eng::Consent::FormShowCount(), 0);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("userConsent", -1), 2);
}

TEST(Launch, RefusalIsKeptAndMeansNoAttribution) {
  Prefs saved;
  {
    GameRun first;
    first.AcceptTerms();
    first.Answer(false);
    ASSERT_EQ(Scene(), "UIMainMenu");
    EXPECT_EQ(Pref("userConsent"), 0);  // the menu marks only an acceptance
    EXPECT_EQ(Pref("TermsShown"), 2);
    EXPECT_FALSE(eng::Consent::PersonalisedAdsAllowed());
    ads::AppFlyerHandler* h = ads::AppFlyerHandler::instance.get();
    ASSERT_NE(h, nullptr);
    first.engine.Advance(1.f);
    EXPECT_FALSE(eng::Attribution::IsInitialized());
    ads::AdsPlugin::Instance().AdmobRevenueEvent.Invoke({12345, "EUR", 0}, "net", "unit", "banner");
    EXPECT_TRUE(eng::Attribution::Reports().empty());
    saved = first.Saved();
  }

  GameRun second(saved);
  second.ToMenu();
  EXPECT_EQ(Scene(), "UIMainMenu");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("userConsent", -1), 0);
}

TEST(Launch, ConsentErrorsMoveOnAtOnceAndOnlyOnce) {
  GameRun run;
  eng::Consent::SetScript({.formRequired = true, .infoError = true, .latency = 0.1f});
  run.AcceptTerms();  // the error came back while the pop-up left
  EXPECT_EQ(Scene(), "UserConsent");
  EXPECT_FALSE(eng::Consent::FormShowing());
  run.engine.Advance(2.2f);  // the consent scene's own move, after its loading screen
  EXPECT_EQ(Scene(), "UIMainMenu");
  // Ads may not be requested without an answer: the consent scene left them off.
  EXPECT_FALSE(ads::AdsPlugin::Instance().isInitialized());
}

TEST(Launch, AnalyticsAndTheAdsStartOncePerRun) {
  GameRun run;
  run.AcceptTerms();
  run.Answer(true);
  ASSERT_EQ(Scene(), "UIMainMenu");
  auto& ads = ads::AdsPlugin::Instance();
  int started = 0;
  ads.onPluginInitialized.Add([&] { ++started; });
  fe::UserConsentManager m;  // the consent scene's answers, again
  ads.InitiliazePlugin();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "UIMainMenu");
}

// A consent component of its own shows a required form once per run, not again after
// every close.
TEST(GDPRScript, ShowsARequiredFormOncePerRun) {
  eng::Engine engine;
  fe::GDPRScript::IsShowForm = false;
  eng::SceneManager::Register("S",
                              [] { eng::CreateObject("Gdpr").AddComponent<fe::GDPRScript>(); });
  eng::SceneManager::LoadScene("S");
  engine.Advance(0.6f);
  ASSERT_TRUE(eng::Consent::FormShowing());
  eng::FindByPath("ConsentForm/Box/Accept")->GetComponent<eng::Button>()->Click();
  engine.Advance(0.6f);
  EXPECT_FALSE(eng::Consent::FormShowing());
  eng::SceneManager::LoadScene("S");  // the scene again in the same run
  engine.Advance(0.6f);
  EXPECT_FALSE(eng::Consent::FormShowing());
  EXPECT_EQ(eng::Consent::FormShowCount(), 1);
  fe::GDPRScript::IsShowForm = false;
}

TEST(HrefManager, OpensTheFirstMatchingLinkOnly) {
  eng::Engine engine;
  std::vector<std::string> opened;
  engine.SetHooks({[&](const std::string& u) { opened.push_back(u); }, {}, {}});
  auto& h = eng::CreateObject("T").AddComponent<fe::HrefManager>();
  h.hyperLinkDetails = {{"privacy", "https://a.example/p"}, {"privacy", "https://b.example/p"}};
  h.OnHrefClick("terms");
  h.OnHrefClick("privacy");
  EXPECT_EQ(opened, std::vector<std::string>{"https://a.example/p"});
}

TEST(Launch, ThePrivacyLinkOpensThePolicyAddress) {
  GameRun run;
  std::vector<std::string> opened;
  run.engine.SetHooks({[&](const std::string& u) { opened.push_back(u); }, {}, {}});
  run.engine.Advance(1.2f);
  run.Tap("Canvas/TermsPanel/PopUp/PrivacyText");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("TermsShown"));  // reading is not accepting
}

}  // namespace
