// The level session: timer, star tiers, the once-only result and its payment,
// customer-count levels, pause and leaving, developer shortcuts.
#include "commit_log.h"
#include "platform/time.h"
#include "res2_fixture.h"

namespace {

using r2::GameplayManager;
using r2test::Res2;
using Type = r2::Objective::objectType;

// Picks the tier by the stars already won, then the level by its number less one: level 1 with two
// stars is objectiveData[2].Objectives[0]. The result refers into the live table, so writing
// through it changes the running level's goal.
r2::Objective& Current(Res2& k) {
  auto& gm = k.gm();
  return gm.objectiveData[gm.PerviosStars].Objectives[gm.CurrentLevel - 1];
}

TEST(Res2Session, TimeTexts) {
  const std::pair<int, const char*> cases[] = {{90, "1:30"},  {65, "1:05"}, {59, "0:59"},
                                               {10, "0:10"},  {9, "0:09"},  {0, "0:00"},
                                               {600, "10:00"}};
  for (auto [s, text] : cases) EXPECT_EQ(GameplayManager::FormatTime(s), text) << s;
}

// The clock as the HUD shows it: minutes and two-digit seconds.
std::string Clock(int seconds) {
  // 65 leaves s = 5, so the separator is ":0" and the text "1:05"; 90 leaves 30 and gives "1:30".
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

TEST(Res2Session, NinetySecondLevelCountsDownAndDecidesOnTheLastTick) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1, 2);  // the third tier of level 1: timed, coins
  ASSERT_EQ(Current(k).FirstObjectType, Type::TimeBase);
  const int total = Current(k).TotalTime;
  // The first run below lasts total - 59 seconds and has to cross from one minute to under one, so
  // the level must be longer than 60.
  ASSERT_GT(total, 60);
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), Clock(total));
  EXPECT_FALSE(k.Shown("Canvas/HUD/Timer"));
  k.Run(total - 59.f);
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), "0:59");
  // Half a second of level time is left here, so the last tick is still to come and the clock must
  // not have reached zero early. The next 0.6 seconds carry it 0.1 past the end.
  k.Run(58.5f);
  EXPECT_FALSE(k.gm().GameEnd);
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), "0:01");
  k.Run(0.6f);
  EXPECT_TRUE(k.gm().GameEnd);
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), "0:00");
  EXPECT_TRUE(k.Shown("Canvas/FailPanel/Dialog/CoinsObjective"));
  // No coin was earned against a target of 140, so running out of time fails the level.
  EXPECT_EQ(k.TextAt("Canvas/FailPanel/Dialog/CoinsObjective/Target"), "/ 140");
}

TEST(Res2Session, TimedBinLevelKeepsTheTrashReadoutAndShowsTheClockApart) {
  Res2 k;
  k.Level(3, 2);
  ASSERT_EQ(Current(k).FirstObjectType, Type::Bin);
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), "0 / 3");
  EXPECT_TRUE(k.Shown("Canvas/HUD/Timer"));
  const int total = Current(k).TotalTime;
  EXPECT_EQ(k.TextAt("Canvas/HUD/Timer"), Clock(total));
  // Slightly more than one second, so that the sum of the 1/60 frames is surely past the first
  // tick and well short of the second.
  k.Run(1.05f);
  EXPECT_EQ(k.TextAt("Canvas/HUD/Timer"), Clock(total - 1));
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), "0 / 3");
}

TEST(Res2Session, StarsSelectTheTierAndEachCompletionAddsOneUpToThree) {
  for (int stars = 0; stars < 3; ++stars) {
    Res2 k;
    // Set before the level opens: the fixture raises the unlocked level only when it is lower than
    // the one played, so 9 survives opening level 4.
    core::Keys::unlockRes2Level.Set(9);
    k.Level(4, stars);
    EXPECT_EQ(k.gm().PerviosStars, stars);
    // Addresses are compared, so objective() must return the table's own entry and not an equal
    // copy. Index 3 is level 4.
    EXPECT_EQ(&k.gm().objective(), &k.gm().objectiveData[stars].Objectives[3]);
    k.gm().levelComplete();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Res_2_star_4"), stars + 1);
    EXPECT_EQ(k.gm().Stars, stars + 1);
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(k.Shown("Canvas/CompletePanel/Dialog/Star_" + std::to_string(s)), s <= stars + 1);
    // An older level leaves the unlocked level alone.
    EXPECT_EQ(core::Keys::unlockRes2Level.Get(), 9);
  }
  // A stored count beyond the table plays the last tier and never passes 3.
  Res2 k;
  // Seven stars are held to tier index 2, the last of the three, and completing that tier stores 2
  // + 1 = 3.
  k.Level(4, 7);
  EXPECT_EQ(k.gm().PerviosStars, 2);
  k.gm().levelComplete();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Res_2_star_4"), 3);
}

TEST(Res2Session, CompletingTheHighestLevelUnlocksTheNext) {
  Res2 k;
  // The fixture raises the unlocked level to 2 here, which makes this the highest level open and
  // lets its completion unlock level 3.
  k.Level(2);
  k.gm().CoinsInThisLevel = 40;
  auto commits = testutil::WatchCommits();
  k.gm().levelComplete();
  EXPECT_EQ(core::Keys::unlockRes2Level.Get(), 3);
  // Coins, star and unlock are one result on disk.
  EXPECT_EQ(commits->Last(),
            (testutil::Keys{"PlayerTotalCash", "Res_2_star_2", "unlockRes2Level"}));
}

// Coins 120 and tips 30: a completion pays 150, a failure 120, once each.
TEST(Res2Session, ResultPaysOnceWhateverDecidesItAgain) {
  struct Case {
    bool complete;
    int paid;
  };
  for (Case c : {Case{true, 150}, Case{false, 120}}) {
    Res2 k;
    core::Keys::PlayerTotalCash.Set(1000);
    k.Level(2);  // customers: 5, serve 4
    auto& gm = k.gm();
    gm.CoinsInThisLevel = 120;
    gm.TipCollected = 30;
    // The goal is four customers served, so 4 just meets it and 3 misses by one.
    gm.CustomerServedInThisLevel = c.complete ? 4 : 3;
    gm.CheckFailWinCondition();
    // A second trigger (the timer's end, the last departure, the shortcut) changes nothing.
    gm.CheckFailWinCondition();
    // Both outcomes are now forced directly, without the goal check. The one that contradicts the
    // first decision must not pay, add a star or open its panel either.
    gm.levelComplete();
    gm.levelFail();
    EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 1000 + c.paid) << c.complete;
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Res_2_star_2"), c.complete ? 1 : 0);
    EXPECT_EQ(k.Shown("Canvas/CompletePanel"), c.complete);
    EXPECT_EQ(k.Shown("Canvas/FailPanel"), !c.complete);
    // Every coin read-out held by the manager must show the wallet after payment, not just the one
    // on the open panel.
    for (auto& t : gm.coinsText) EXPECT_EQ(t->text, std::to_string(1000 + c.paid));
    if (c.complete) {
      EXPECT_EQ(k.TextAt("Canvas/CompletePanel/Dialog/EarnedCoins"), "120");
      EXPECT_EQ(k.TextAt("Canvas/CompletePanel/Dialog/Bonus"), "+30");
    } else {
      EXPECT_EQ(k.TextAt("Canvas/FailPanel/Dialog/CustomerObjective/Count"), "3");
      EXPECT_EQ(k.TextAt("Canvas/FailPanel/Dialog/CustomerObjective/Target"), "/ 4");
    }
  }
}

// The level's pay flies into the level-end panel's read-out once the panel is in: it
// shows the wallet as it was, then counts up as the coins land. Nothing earned: no coins.
TEST(Res2Session, LevelEndPayFliesIntoThePanelReadout) {
  struct Case {
    bool complete;
    int coins, paid;
  };
  // The last case still has 30 in tips, but a failed level pays coins alone, so nothing is paid
  // and no coin may fly.
  for (Case c : {Case{true, 120, 150}, Case{false, 120, 120}, Case{false, 0, 0}}) {
    Res2 k;
    core::Keys::PlayerTotalCash.Set(1000);
    k.Level(2);
    auto& gm = k.gm();
    gm.CoinsInThisLevel = c.coins;
    gm.TipCollected = 30;
    gm.CustomerServedInThisLevel = c.complete ? 4 : 3;
    gm.CheckFailWinCondition();
    const std::string panel = c.complete ? "Canvas/CompletePanel" : "Canvas/FailPanel";
    // The wallet is paid at the moment of the decision, yet after 0.1 seconds the panel still has
    // to show the old 1000. The coins are looked for at 0.3 seconds and must have landed by 2.3.
    k.Run(0.1f);
    EXPECT_EQ(k.TextAt(panel + "/Dialog/Total/Text"), "1000") << panel;
    k.Run(0.2f);
    EXPECT_EQ(k.Shown(panel + "/CoinFlight/Coin0"), c.paid > 0) << panel;
    k.Run(2.f);
    EXPECT_FALSE(k.Shown(panel + "/CoinFlight/Coin0")) << panel;
    EXPECT_EQ(k.TextAt(panel + "/Dialog/Total/Text"), std::to_string(1000 + c.paid)) << panel;
  }
}

TEST(Res2Session, CoinsObjectiveCountsTipsButTheFailMarkerShowsCoinsAlone) {
  {
    Res2 won;
    core::Keys::tutorial1.Set(1);
    won.Level(1, 2);
    // 110 coins and floor(60 * 1 * 0.5) = 30 in tips make exactly 140, so reaching the target is
    // enough to win.
    won.gm().AddCoinsInThisLevel(110);
    won.gm().AddTipInThisLevel(60, 1.f);
    won.gm().CheckFailWinCondition();
    EXPECT_TRUE(won.Shown("Canvas/CompletePanel"));
  }
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1, 2);  // coins 140
  auto& gm = k.gm();
  gm.AddCoinsInThisLevel(100);
  gm.AddTipInThisLevel(60, 1.f);  // floor(60 * 1 * 0.5) = 30
  EXPECT_EQ(k.TextAt("Canvas/HUD/SecondObjective/Text"), "130 / 140");
  EXPECT_FLOAT_EQ(k.Comp<eng::Image>("Canvas/HUD/SecondObjective/Bar/Fill").fillAmount,
                  130.f / 140.f);
  gm.AddTipInThisLevel(10, 0.35f);  // floor(1.75) = 1
  EXPECT_EQ(gm.TipCollected, 31);
  // 100 coins and 31 in tips make 131, still under 140, so the level fails. The marker then shows
  // 100 because failure leaves the tips out.
  gm.CheckFailWinCondition();
  EXPECT_EQ(k.TextAt("Canvas/FailPanel/Dialog/CoinsObjective/Count"), "100");
}

TEST(Res2Session, CustomerCountLevelEndsWhenTheFifthCustomerLeaves) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1);
  Current(k).TotalCustomerInThisLevel = 5;  // read afresh at each use
  // Nobody is served: each customer waits out the patience and leaves.
  for (int i = 0; i < 4; ++i) {
    // Four runs of 24 seconds reach 96 seconds with the level still open; the 30 seconds after
    // them give the fifth customer time to lose patience and leave.
    k.Run(24.f);
    EXPECT_FALSE(k.gm().GameEnd) << i;
  }
  k.Run(30.f);
  EXPECT_EQ(k.gm().TotalCustomerInThisLevel, 5);
  EXPECT_EQ(k.gm().TotalCustomerDoneInThisLevel, 5);
  EXPECT_TRUE(k.gm().GameEnd);
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), "5 / 5");
  EXPECT_TRUE(k.Shown("Canvas/FailPanel/Dialog/CustomerObjective"));
  // Time goes on after the end, and no sixth customer may be counted.
  k.Run(10.f);
  EXPECT_EQ(k.gm().TotalCustomerInThisLevel, 5);
}

TEST(Res2Session, PauseFreezesTheLevelAndHomeLeavesAtNormalSpeed) {
  Res2 k;
  core::Keys::tutorial1.Set(1);
  k.Level(1, 2);
  k.Run(3.f);
  // The customer list is indexed below, so the test stops here unless exactly one customer has
  // come.
  ASSERT_EQ(k.cards().Customers.size(), 1u);
  k.Tap("Canvas/HUD/PauseButton");
  // Read after the pause tap, whose own frame may still have moved the level on. From here the
  // value must stay the same through five seconds.
  float spent = k.cards().Customers[0]->TimeSpend;
  EXPECT_TRUE(k.Shown("Canvas/PausePanel"));
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  k.Run(5.f);
  // Only the three seconds before the pause have left the clock.
  EXPECT_EQ(k.TextAt("Canvas/HUD/FirstObjective/Text"), Clock(Current(k).TotalTime - 3));
  EXPECT_FLOAT_EQ(k.cards().Customers[0]->TimeSpend, spent);
  k.Tap("Canvas/PausePanel/Dialog/ResumeButton");
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(k.Shown("Canvas/PausePanel"));
  k.Tap("Canvas/HUD/PauseButton");
  k.Tap("Canvas/PausePanel/Dialog/HomeButton");
  // Checked before the next frame because the time scale is shared by all scenes: left at 0, it
  // would freeze the map as well.
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  k.engine.Frame(r2test::kFrame);
  EXPECT_EQ(eng::SceneManager::activeScene().name, "LevelSectionRes2");
}

TEST(Res2Session, CompleteShortcutOnlyInDevelopmentAndOnlyOnce) {
  Res2 k;
  core::Keys::PlayerTotalCash.Set(0);
  k.Level(2);
  k.gm().CoinsInThisLevel = 40;
  k.engine.KeyDown(eng::Key::C);
  k.engine.Frame(r2test::kFrame);
  k.engine.KeyUp(eng::Key::C);
  // The shortcut can be reached by the key and by a direct call, and both must do nothing while
  // development mode is off.
  k.gm().CompleteTester();
  EXPECT_FALSE(k.gm().GameEnd);
  k.engine.SetDevelopment(true);
  k.engine.KeyDown(eng::Key::C);
  k.engine.Frame(r2test::kFrame);
  k.engine.KeyUp(eng::Key::C);
  EXPECT_TRUE(k.Shown("Canvas/CompletePanel"));
  // The key has already completed the level, so another call and another goal check must leave the
  // 40 coins and the single star as they are.
  k.gm().CompleteTester();
  k.gm().CheckFailWinCondition();
  EXPECT_EQ(core::Keys::PlayerTotalCash.Get(), 40);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Res_2_star_2"), 1);
}

TEST(Res2Session, TutorialFlagBelongsToItsLevel) {
  Res2 k;
  // The flag is static and outlives a scene. It is raised here as if left over from another level,
  // and opening level 5 has to clear it.
  r2::tutorialsRes2::isTutorial = true;
  k.Level(5);
  EXPECT_FALSE(r2::tutorialsRes2::isTutorial);
  // Completing a tutorial when none is running must not mark the first one as done.
  r2::tutorialsRes2::Instance().CompleteTutorial();
  EXPECT_EQ(core::Keys::tutorial1.Get(), 0);
  // Level 13 runs the second tutorial once the first is done.
  core::Keys::tutorial1.Set(1);
  k.Level(13);
  EXPECT_TRUE(r2::tutorialsRes2::isTutorial);
  EXPECT_TRUE(k.Shown("Canvas/Tutorial"));
}

}  // namespace
