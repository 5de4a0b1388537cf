/*
 * Drives the in-level booster controls through buying, using, running out and leaving the scene,
 * and checks the stored counts, captions, flags and gauges after each step. BoosterHud starts an
 * engine, registers a "Hud" scene whose builder stores the controls in `parts`, loads it and runs
 * a frame, so a test begins with a live manager. Coins and booster counts live in core::Keys,
 * while the running flags are static members of BoosterManager and the gauges are read from the
 * manager. Time moves just when a test advances the engine, which makes the half-minute runs
 * exact.
 */
#include <gtest/gtest.h>

#include "commit_log.h"
#include "core/Keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/boosters/BoosterManager.h"
#include "restaurant1/boosters/BoosterPanels.h"

namespace {

using r1::BoosterKind;
using r1::BoosterManager;

// A gameplay HUD with the in-level booster controls, at level 5.
struct BoosterHud {
  eng::Engine engine;
  // Refilled by the scene builder on each load, so a manager reference taken before a reload must
  // be fetched again.
  r1::LevelBoosterParts parts;

  explicit BoosterHud(int level = 5, int unlocked = 5) {
    // The builder captures `this`, so the HUD has to stay at its address for as long as the scene
    // can be loaded.
    eng::SceneManager::Register("Hud", [this, level, unlocked] {
      parts = r1::BuildLevelBoosters(eng::CreateObject("Hud"), level, unlocked);
    });
    eng::SceneManager::LoadScene("Hud");
    engine.Frame(1.f / 60);
  }
  BoosterManager& manager() { return *parts.manager; }
  std::string TimeCount() { return manager().TimerBoosterText->text; }
  std::string CookCount() { return manager().CookingBoosterText->text; }
};

TEST(Boosters, PriceGrowsWithOwnedAndEachPurchaseChargesIt) {
  BoosterHud hud;
  core::Keys::PlayerTotalCash.Set(1000);
  auto& m = hud.manager();
  // `laststring` picks the kind the dialog opens for; "Booster" leads to the time booster.
  m.laststring = "Booster";
  m.ClickBoosterToPurchaseDuringGame();
  ASSERT_TRUE(hud.parts.buyPanel->activeSelf());
  EXPECT_EQ(m.BuyTagText->text, "Time Booster");
  EXPECT_EQ(m.BoosterPrice->text, "50");

  // The price is 50 plus 50 for each one owned: 0, 1 and 2 owned give 50, 100 and 150, taking the
  // wallet from 1000 to 700.
  const int expected[] = {50, 100, 150};
  int wallet = 1000;
  // Last() gives the keys of the latest commit, so saving the payment and the count separately
  // would leave one key there and fail the test.
  auto commits = testutil::WatchCommits();
  for (int i = 0; i < 3; ++i) {
    m.ClickBuyBooster();
    // The payment and the booster reach the disk together.
    EXPECT_EQ(commits->Last(), (testutil::Keys{"PlayerTotalCash", "TimeBoost"}));
    wallet -= expected[i];
    EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), wallet) << "purchase " << i;
    EXPECT_EQ(core::Keys::TimeBoost.Get(), i + 1);
    // The open dialog must already show the next price: after the first purchase, 50 + 50 = 100.
    EXPECT_EQ(m.BoosterPrice->text, std::to_string(expected[i] + 50));
  }
  EXPECT_EQ(hud.TimeCount(), "3");
  EXPECT_EQ(core::Keys::CookBoost.Get(), 0);

  // Turns the same dialog to the cooking booster. Its price is back at 50, because the three time
  // boosters count for their own kind alone.
  m.DirectBuyPanel();
  EXPECT_EQ(m.BuyTagText->text, "CookBoost");
  EXPECT_EQ(m.BoosterPrice->text, "50");
  m.ClickBuyBooster();
  EXPECT_EQ(core::Keys::CookBoost.Get(), 1);
  EXPECT_EQ(hud.CookCount(), "1");
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), wallet - 50);
}

TEST(Boosters, PurchaseShortOfCoinsIsRefusedAndChangesNothing) {
  BoosterHud hud;
  // One coin short of the price of 100, which tests the edge of the comparison.
  core::Keys::PlayerTotalCash.Set(99);
  core::Keys::CookBoost.Set(1);  // the next one costs 100
  auto& m = hud.manager();
  m.DirectBuyPanel();
  m.ClickBuyBooster();
  EXPECT_TRUE(hud.parts.notEnoughCoins->activeSelf());
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 99);
  EXPECT_EQ(core::Keys::CookBoost.Get(), 1);
  // The wallet is read afresh at each purchase, not when the dialog opened.
  core::Keys::PlayerTotalCash.Set(100);
  // Exactly the price is enough, and the wallet may go down to 0. The next try needs 150 and is
  // refused again.
  m.ClickBuyBooster();
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 0);
  EXPECT_EQ(core::Keys::CookBoost.Get(), 2);
  m.ClickBuyBooster();
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 0);
  EXPECT_EQ(core::Keys::CookBoost.Get(), 2);
  // A count so large that its price leaves the int range costs more than any wallet.
  core::Keys::PlayerTotalCash.Set(2000000000);
  // 50 + 50 * 1000000000 is 50000000050, so the price stops at the largest int. Wrapped to 32 bits
  // it would be -1539607502, which any wallet could pay.
  core::Keys::CookBoost.Set(1000000000);
  EXPECT_EQ(BoosterManager::Price(BoosterKind::Cooking), 2147483647);
  EXPECT_FALSE(BoosterManager::Buy(BoosterKind::Cooking));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTotalCash", 0), 2000000000);
}

TEST(Boosters, UsingTakesOneAndRunsThirtySecondsOfGameTime) {
  BoosterHud hud;
  core::Keys::CookBoost.Set(1);
  // The count was stored after the HUD loaded, so the caption is brought to 1 first; the later "0"
  // must then come from the use itself.
  hud.manager().RefreshCaptions();
  auto& m = hud.manager();
  // The button object passed in decides which kind is used.
  m.useCustomerBooster(*hud.parts.cookingBoosterBtn);
  EXPECT_TRUE(BoosterManager::CookBooster);
  EXPECT_FALSE(BoosterManager::TimerBooster);
  EXPECT_EQ(core::Keys::CookBoost.Get(), 0);
  EXPECT_EQ(hud.CookCount(), "0");
  EXPECT_FLOAT_EQ(m.GaugeFill(BoosterKind::Cooking), 1.f);

  // A pause freezes the gauge.
  hud.engine.Advance(10.f);
  // Ten seconds are 20 steps of 0.01667, leaving about 0.667. The tolerance of 0.02 is a little
  // over one step, so a step falling just before or after the reading is accepted.
  const float at10 = m.GaugeFill(BoosterKind::Cooking);
  EXPECT_NEAR(at10, 1.f - 20 * 0.01667f, 0.02f);
  eng::Time::SetTimeScale(0);
  // Twice the booster's whole run passes here, so a timer on real time would have ended it.
  hud.engine.Advance(60.f);
  EXPECT_FLOAT_EQ(m.GaugeFill(BoosterKind::Cooking), at10);
  EXPECT_TRUE(BoosterManager::CookBooster);
  eng::Time::SetTimeScale(1);

  // Game time is now 10 + 19.5 = 29.5 s and the booster still runs; one more second takes it past
  // 30. The 60 paused seconds don't count.
  hud.engine.Advance(19.5f);
  EXPECT_TRUE(BoosterManager::CookBooster);
  hud.engine.Advance(1.f);
  EXPECT_FALSE(BoosterManager::CookBooster);
  // Sixty steps of 0.01667 add up to 1.0002, so the gauge can end slightly below zero rather than
  // on it.
  EXPECT_LE(m.GaugeFill(BoosterKind::Cooking), 0.f);
}

TEST(Boosters, EachKindRunsOnItsOwnGaugeAndStopsOnItsOwn) {
  BoosterHud hud;
  auto& m = hud.manager();
  core::Keys::TimeBoost.Set(1);
  core::Keys::CookBoost.Set(1);
  m.UseBooster(BoosterKind::Time);
  hud.engine.Advance(10.f);
  m.UseBooster(BoosterKind::Cooking);
  hud.engine.Advance(10.f);
  // The time booster has run 20 s (40 steps, about 0.333 left) and the cooking one 10 s (20 steps,
  // about 0.667 left).
  EXPECT_NEAR(m.GaugeFill(BoosterKind::Time), 1.f - 40 * 0.01667f, 0.02f);
  EXPECT_NEAR(m.GaugeFill(BoosterKind::Cooking), 1.f - 20 * 0.01667f, 0.02f);
  hud.engine.Advance(10.5f);  // the time booster's 30 s are over
  EXPECT_FALSE(BoosterManager::TimerBooster);
  EXPECT_FALSE(m.TimeBoosterParticles->activeSelf());
  EXPECT_TRUE(BoosterManager::CookBooster);
  // The cooking booster started 10 s later, so it has now run 30.5 s and is over too.
  hud.engine.Advance(10.f);
  EXPECT_FALSE(BoosterManager::CookBooster);
  EXPECT_LE(m.GaugeFill(BoosterKind::Cooking), 0.f);
}

TEST(Boosters, UseIsRefusedWithNoneOwnedOrTheSameKindRunning) {
  BoosterHud hud;
  auto& m = hud.manager();
  m.UseBooster(BoosterKind::Time);
  EXPECT_FALSE(BoosterManager::TimerBooster);
  // A refused use must leave the count at 0, not take it to -1.
  EXPECT_EQ(core::Keys::TimeBoost.Get(), 0);

  core::Keys::TimeBoost.Set(2);
  core::Keys::CookBoost.Set(1);
  int used = 0;
  // The listener counts accepted uses. The second tap on the time button must raise no event and
  // take no booster, so the total is 2: one of each kind.
  m.onBoosterUsed.AddListener([&](bool) { ++used; });
  m.useCustomerBooster(*hud.parts.timeBoosterBtn);
  m.useCustomerBooster(*hud.parts.timeBoosterBtn);
  EXPECT_EQ(core::Keys::TimeBoost.Get(), 1);
  // Both kinds may run together.
  m.UseBooster(BoosterKind::Cooking);
  EXPECT_TRUE(BoosterManager::TimerBooster);
  EXPECT_TRUE(BoosterManager::CookBooster);
  EXPECT_EQ(used, 2);
  EXPECT_TRUE(m.TimeBoosterParticles->activeSelf());
}

TEST(Boosters, NoBoosterOutlivesItsScene) {
  BoosterHud hud;
  core::Keys::CookBoost.Set(2);
  hud.manager().UseBooster(BoosterKind::Cooking);
  ASSERT_TRUE(BoosterManager::CookBooster);
  // The running flag is static and would outlast the scene's objects unless it is cleared when the
  // scene goes. The reload also puts a new manager into `parts`.
  eng::SceneManager::LoadScene("Hud");
  hud.engine.Frame(1.f / 60);
  EXPECT_FALSE(BoosterManager::CookBooster);
  // ... so a new one may be used in the next scene.
  hud.manager().UseBooster(BoosterKind::Cooking);
  EXPECT_TRUE(BoosterManager::CookBooster);
  // Two owned, one used in each scene. A flag left set would have refused the second use and kept
  // the count at 1.
  EXPECT_EQ(core::Keys::CookBoost.Get(), 0);
}

TEST(Boosters, UseButtonsAppearFromTheLevelAfterTheirIntroduction) {
  // In these rows the unlocked count decides: the time button shows from 3 and the cooking button
  // from 4. Level 2 replayed with 3 unlocked therefore has the time button, while level 2 with 2
  // unlocked has none.
  struct Case {
    int level, unlocked;
    bool time, cook;
  } cases[] = {{1, 1, false, false}, {2, 2, false, false}, {2, 3, true, false},
               {3, 3, true, false},  {3, 4, true, true},   {4, 4, true, true}};
  for (const Case& c : cases) {
    BoosterHud hud(c.level, c.unlocked);
    EXPECT_EQ(hud.parts.timeBoosterBtn->activeSelf(), c.time) << c.level << "/" << c.unlocked;
    EXPECT_EQ(hud.parts.cookingBoosterBtn->activeSelf(), c.cook) << c.level << "/" << c.unlocked;
  }
}

}  // namespace
