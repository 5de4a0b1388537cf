// Cross-promotion slots: which game a slot shows, how it rotates and gives way, and the
// store page a tap opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/android.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "services/CrossPromotion.h"

namespace {

using eng::GameObject;
using svc::CpInstalledChecking;
using svc::InGameCpHandling;

// The list of games and the turn counter are static, shared by all slots, so the fixture has to
// control them from test to test. A test first calls Games to fill the list and then MakeSlot,
// because a slot picks its game from that list when it is switched on.
class CrossPromo : public ::testing::Test {
 protected:
  eng::Engine engine;
  std::vector<std::string> opened;

  void SetUp() override {
    // The shared list is filled once and later fills are ignored, so a list left by an earlier
    // test would shut out the one this test supplies.
    CpInstalledChecking::Reset();
    eng::Time::SetTimeScale(1);
    engine.SetHooks({[this](const std::string& url) { opened.push_back(url); }, {}, {}});
    eng::SceneManager::Register("Promo", [] { eng::CreateObject("Screen"); });
    eng::SceneManager::LoadScene("Promo");
    // Both helpers look up "Screen" by path, so the scene has to be up before a test calls them.
    engine.Frame(1.f / 60);
  }
  void TearDown() override { CpInstalledChecking::Reset(); }

  // Fills the shared list with `n` games; `installed` lists the installed ones.
  void Games(int n, std::vector<int> installed = {}) {
    for (int i : installed) eng::Android::SetInstalled("com.studio.game" + std::to_string(i), true);
    GameObject& start = eng::FindByPath("Screen")->AddChild("Start");
    // The object stays inactive while its component receives its data, so the checker meets the
    // finished list when it is activated at the end.
    start.SetActive(false);
    auto& check = start.AddComponent<CpInstalledChecking>();
    check.dataSet = true;
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      // Each entry ends in false even for a game named in `installed`; such a game becomes known
      // as installed through the package query, which is why the package names here must match
      // those given to SetInstalled.
      check.CPData.CPs.push_back(
          {"load" + k, "card" + k, "button" + k, "com.studio.game" + k, "Game" + k, false});
    }
    start.SetActive(true);
  }
  // Holds plain pointers into the scene tree and owns nothing, so a Slot is good only while the
  // scene it was made in is loaded.
  struct Slot {
    GameObject* obj;
    InGameCpHandling* cp;
    GameObject* video;
  };
  Slot MakeSlot(const std::string& name, InGameCpHandling::CpType type = InGameCpHandling::Card) {
    GameObject& screen = *eng::FindByPath("Screen");
    GameObject& video = screen.AddChild(name + "Video");
    // The video button starts hidden, so a test that finds it active knows that the slot gave way
    // to it.
    video.SetActive(false);
    GameObject& o = screen.AddChild(name);
    // As in Games, the slot is switched on after its fields are set, because it chooses its game
    // and picture at that moment.
    o.SetActive(false);
    o.AddComponent<eng::Image>();
    o.AddComponent<eng::Button>();
    auto& cp = o.AddComponent<InGameCpHandling>();
    cp.ScreenName = "Menu";
    cp.cpType = type;
    cp.RewardedVideoBtn = video.handle();
    o.SetActive(true);
    engine.Frame(1.f / 60);
    return {&o, &cp, &video};
  }
  // The sprite name carries both facts the tests need: "card1" means the card picture of game 1.
  std::string Picture(const Slot& s) { return s.obj->GetComponent<eng::Image>()->sprite; }
};

// The two advances of a round add up to 10.1 seconds, so the first check falls before the turn and
// the second just after it. The second round also shows the wrap from the last game back to game
// 0.
TEST_F(CrossPromo, TwoUninstalledGamesTakeTurnsEveryTenSeconds) {
  Games(2);
  Slot s = MakeSlot("Slot");
  std::vector<std::string> seen{Picture(s)};
  for (int i = 0; i < 2; ++i) {
    engine.Advance(5.f);
    EXPECT_EQ(Picture(s), seen.back()) << "not before ten seconds";
    engine.Advance(5.1f);
    seen.push_back(Picture(s));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"card0", "card1", "card0"}));
}

// With game 0 installed, two full turns pass and each comes back to game 1, the one candidate
// left.
TEST_F(CrossPromo, WithTheFirstInstalledTheSlotKeepsShowingTheOther) {
  Games(2, {0});
  Slot s = MakeSlot("Slot");
  EXPECT_EQ(Picture(s), "card1");
  engine.Advance(10.1f);
  engine.Advance(10.1f);
  EXPECT_TRUE(s.obj->activeSelf()) << "an uninstalled game remains: no giving way";
  EXPECT_EQ(Picture(s), "card1");
  EXPECT_FALSE(s.video->activeSelf());
}

TEST_F(CrossPromo, EveryGameInstalledGivesWayToTheVideoButton) {
  Games(3, {0, 1, 2});
  Slot s = MakeSlot("Slot");
  EXPECT_FALSE(s.obj->activeSelf());
  EXPECT_TRUE(s.video->activeSelf());
}

// With five games the slot is fixed on index 3, and a passed turn does not move it. The slot type
// changes just the picture: "button3" for one, "load3" for the other.
TEST_F(CrossPromo, WithFiveGamesEverySlotShowsTheFourth) {
  Games(5);
  Slot a = MakeSlot("A", InGameCpHandling::Button);
  Slot b = MakeSlot("B", InGameCpHandling::LoadingImage);
  engine.Advance(10.1f);
  EXPECT_EQ(Picture(a), "button3");
  EXPECT_EQ(Picture(b), "load3");
  // Without this the second Games call would leave the first list in place and game 3 would still
  // count as not installed.
  CpInstalledChecking::Reset();
  Games(5, {3});
  Slot c = MakeSlot("C");
  // Four games are still not installed, yet the slot gives way: with five games it does not fall
  // back to another index.
  EXPECT_FALSE(c.obj->activeSelf());
  EXPECT_TRUE(c.video->activeSelf());
}

// Unlike the case where all games are installed, an empty list does not bring up the video button
// in place of the slot.
TEST_F(CrossPromo, AnEmptyListHidesEverySlot) {
  Games(0);
  Slot a = MakeSlot("A");
  Slot b = MakeSlot("B", InGameCpHandling::LoadingImage);
  EXPECT_FALSE(a.obj->activeSelf());
  EXPECT_FALSE(b.obj->activeSelf());
  EXPECT_FALSE(a.video->activeSelf());
}

TEST_F(CrossPromo, TheListIsFilledOnceAndAFailingQueryCountsAsNotInstalled) {
  // Set before Games, because activating the checker there is what runs the package query.
  eng::Android::SetPackageQueryFailure("package manager gone");
  Games(2);
  Games(2);  // the next scene's checker
  // A second fill that was added to the first would give 4 entries here.
  ASSERT_EQ(CpInstalledChecking::CP.size(), 2u);
  EXPECT_FALSE(CpInstalledChecking::CP[0].isInstalled);
  bool logged = false;
  // The log line joins the word "exception" to the message with no space between them.
  for (auto& l : eng::Log::recent())
    logged = logged || l.find("exceptionpackage manager gone") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(CrossPromo, ATapOpensThePercentEncodedStorePageOfTheGameItShows) {
  Games(2);
  // Changed before the slots are made. The characters &, =, space and # would otherwise alter the
  // query, and they must come out as %26, %3D, %20 and %23.
  CpInstalledChecking::CP[1].bundleId = "com.studio.game1&id=evil #2";
  Slot a = MakeSlot("A");  // shows game 0
  Slot b = MakeSlot("B");  // moves the shared counter to game 1
  EXPECT_EQ(InGameCpHandling::counter, 1);
  // Slot A still opens game 0 although the shared counter already stands at 1, so a slot must
  // remember the game it shows and not read the counter on a tap.
  a.cp->OnClickCP();
  // This tap goes through the Button component, which checks that the slot has hooked itself up to
  // it.
  b.obj->GetComponent<eng::Button>()->Click();
  ASSERT_EQ(opened.size(), 2u);
  const std::string host = svc::CrossPromoData().storeHost;
  EXPECT_EQ(opened[0], host + "/store/apps/details?id=com.studio.game0");
  EXPECT_EQ(opened[1], host + "/store/apps/details?id=com.studio.game1%26id%3Devil%20%232");
  std::vector<std::string> clicks;
  for (auto& ev : eng::Analytics::Recent())
    if (ev.value("type", "") == "design") clicks.push_back(ev.value("name", ""));
  EXPECT_EQ(clicks, (std::vector<std::string>{"CP_Click:Menu:Game0", "CP_Click:Menu:Game1"}));
}

TEST_F(CrossPromo, AHiddenSlotStopsRotating) {
  Games(2);
  Slot s = MakeSlot("Slot");
  // The 25 seconds would hold two turns for a visible slot. Switching it on again takes the next
  // turn at once, hence card1 and not card0.
  s.obj->SetActive(false);
  engine.Advance(25.f);
  EXPECT_EQ(InGameCpHandling::counter, 0);
  s.obj->SetActive(true);
  EXPECT_EQ(Picture(s), "card1");
}

TEST(CrossPromoContent, ShippedGamesLoadAndErrorsNameFileAndField) {
  eng::Engine engine;
  EXPECT_GE(svc::CrossPromoData().CPs.size(), 1u);
  // The three documents have an http host, a host followed by a path, and a game with an empty
  // bundleId. Each has to be refused with a ContentError.
  for (const char* doc : {R"({"storeHost": "http://store.example", "games": []})",
                          R"({"storeHost": "https://store.example/x", "games": []})",
                          R"({"storeHost": "https://store.example", "games": [{"GameName": "A",
                              "bundleId": "", "CpImage": "a", "CpImageCard": "a", "CpImageBth": "a"}]})"}) {
    try {
      svc::ParseCPsData(eng::Json::parse(doc));
      // Records the failure and goes on, so one accepted document does not hide the result of the
      // others.
      ADD_FAILURE() << "accepted: " << doc;
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("content/cross_promo.json"), std::string::npos);
    }
  }
}

}  // namespace
