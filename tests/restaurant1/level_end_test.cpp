// Level end screens: stars, progress, first-time gifts, restart, rate prompt and the
// double-reward countdown.
#include "ads/AdsPlugin.h"
#include "ads_test_support.h"
#include "commit_log.h"
#include "kitchen_fixture.h"
#include "platform/ads_sdk.h"

namespace r1test {
namespace {

// The rate prompt is marked as done, so a win leads to the gift or the completed panel without it.
// The test of the prompt itself turns it back on.
class LevelEnd : public Kitchen {
 protected:
  void SetUp() override {
    Kitchen::SetUp();
    IntroduceAllDishes();
    Pref("isRateUsDone", 1);
  }
  // Ends the level without playing it. The stars must be set before the frame runs, because that
  // frame shows the end screen and stores the result.
  void Win(int stars = 3) {
    r1::UINController::TotalStars = stars;
    core::GamePlayValues::islevelCompleted = true;
    engine.Frame(1.f / 60);
  }
  r1::UINController& Ui() { return *r1::UINController::instance; }
};

TEST_F(LevelEnd, FirstCompletionsGiftABoosterOnTopOfWhatIsOwned) {
  struct Case {
    int level;
    const char* key;
    const char* shown;
  } cases[] = {{1, "TimeBoost", "HUD/Gift/Box/TimeBooster"},
               {2, "CookBoost", "HUD/Gift/Box/CookingBooster"}};
  for (const Case& c : cases) {
    // Unlocked up to this very level means that it has not been won before, which is the condition
    // for the gift.
    Pref("unlockedLevels", c.level);
    // Starting from two owned boosters tells adding from overwriting: the gift must give 3, not 1.
    Pref(c.key, 2);
    auto commits = testutil::WatchCommits();
    Load(c.level);
    Win();
    // Gift, next level, unlock, star and counter are one result on disk.
    EXPECT_EQ(commits->Last(),
              (testutil::Keys{"CompleteCount", c.key, "levelNumber",
                              "star_" + std::to_string(c.level), "unlockedLevels"}));
    EXPECT_TRUE(Shown(c.shown)) << c.level;
    // The gift comes first, and the completed panel waits until Ok is tapped.
    EXPECT_FALSE(Shown("HUD/Completed")) << c.level;
    EXPECT_EQ(Pref(c.key), 3) << c.level;
    EXPECT_EQ(Pref("levelNumber"), c.level + 1);
    EXPECT_EQ(Pref("unlockedLevels"), c.level + 1);
    Tap("HUD/Gift/Box/Ok");
    EXPECT_TRUE(Shown("HUD/Completed"));
  }
}

// Level 1 is won with 1, then 3, then 2 stars. The stored value goes 1, 3, 3: a better result
// replaces it and a worse one does not.
TEST_F(LevelEnd, ReplaysKeepProgressAndTheBestStars) {
  Pref("unlockedLevels", 6);
  Pref("TimeBoost", 0);
  Load(1);
  Win(1);
  EXPECT_TRUE(Shown("HUD/Completed"));
  EXPECT_EQ(Pref("TimeBoost"), 0);  // not the first completion: no gift
  EXPECT_EQ(Pref("unlockedLevels"), 6);
  EXPECT_EQ(Pref("star_1"), 1);
  Tap("HUD/Completed/Box/Restart");
  engine.Advance(1.2f);
  EXPECT_EQ(Session().levelNumber, 1);
  Win(3);
  EXPECT_EQ(Pref("star_1"), 3);
  Tap("HUD/Completed/Box/Restart");
  engine.Advance(1.2f);
  Win(2);
  EXPECT_EQ(Pref("star_1"), 3);
}

TEST_F(LevelEnd, RestartReplaysTheSameLevelAfterCompletionOrFailure) {
  Pref("unlockedLevels", 3);
  Load(3);
  Win();
  // The win has already moved the saved level on to 4, yet Restart must bring back level 3, the
  // one just played.
  EXPECT_EQ(Pref("levelNumber"), 4);
  Tap("HUD/Completed/Box/Restart");
  engine.Advance(1.2f);
  EXPECT_EQ(Session().levelNumber, 3);
  core::GamePlayValues::isLevelFailed = true;
  engine.Frame(1.f / 60);
  EXPECT_TRUE(Shown("HUD/Failed"));
  // Failing stops the game's time, so Restart also has to set the time scale back to 1, or the new
  // level would stand still.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
  Tap("HUD/Failed/Box/Restart");
  engine.Advance(1.2f);
  EXPECT_EQ(Session().levelNumber, 3);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(LevelEnd, FailureButtonsByLevel) {
  struct Case {
    // Level 4 is still unwon, so it can be skipped but has no Next. Level 3 was won earlier, so
    // Next is offered and there is nothing to skip. Level 50 is the last and offers neither.
    int level, unlocked;
    bool skip, next;
  } cases[] = {{4, 4, true, false}, {3, 6, false, true}, {50, 50, false, false}};
  for (const Case& c : cases) {
    Pref("unlockedLevels", c.unlocked);
    Load(c.level);
    core::GamePlayValues::isLevelFailed = true;
    engine.Frame(1.f / 60);
    EXPECT_EQ(Shown("HUD/Failed/Box/SkipLevel"), c.skip) << c.level;
    EXPECT_EQ(Shown("HUD/Failed/Box/Next"), c.next) << c.level;
    // No button is tapped here to leave the failed level, so the flag and the stopped time are put
    // back by hand before the next case loads.
    core::GamePlayValues::ResetLevelFlags();
    eng::Time::SetTimeScale(1);
  }
}

TEST_F(LevelEnd, NoNextLevelAfterTheLast) {
  Pref("unlockedLevels", 50);
  Load(50);
  Win();
  EXPECT_FALSE(Shown("HUD/Completed/Box/Next"));
}

// Both cases start with the counter at 0. The win on level 3 leaves it at 2 without a prompt,
// while on level 5 the prompt appears and the counter is back at 0.
TEST_F(LevelEnd, RatePromptComesOnTheSecondCountedEndFromLevelFour) {
  struct Case {
    int level;
    bool prompt;
    int countAfter;
  } cases[] = {{5, true, 0}, {3, false, 2}};
  for (const Case& c : cases) {
    Pref("isRateUsDone", 0);
    Pref("CompleteCount", 0);
    Pref("unlockedLevels", 10);
    Load(c.level);
    Win();
    EXPECT_EQ(Shown("HUD/RateUs"), c.prompt) << c.level;
    EXPECT_EQ(Pref("CompleteCount"), c.countAfter) << c.level;
    // With the prompt up, the completion step waits for an answer, and Later lets it go on.
    EXPECT_EQ(Ui().completeCalled(), !c.prompt);
    if (c.prompt) {
      Tap("HUD/RateUs/Box/Later");
      EXPECT_TRUE(Ui().completeCalled());
      EXPECT_TRUE(Shown("HUD/Completed"));
    }
    Tap("HUD/Completed/Box/Menu");
    engine.Frame(1.f / 60);
  }
}

TEST_F(LevelEnd, StarsAppearOneByOneThenTheDoubleRewardCountsDown) {
  Pref("unlockedLevels", 6);
  Load(5);
  // Earns 20 + 10 coins, the 30 that the countdown panel names and later doubles.
  Session().CalculateTheTip(1.f, 20);
  Win(2);
  engine.Advance(1.6f);
  EXPECT_TRUE(Shown("HUD/Completed/Box/Star1"));
  EXPECT_FALSE(Shown("HUD/Completed/Box/Star2"));
  engine.Advance(0.6f);
  EXPECT_TRUE(Shown("HUD/Completed/Box/Star2"));
  engine.Advance(1.f);
  // The win had two stars, so the third stays hidden however long the wait.
  EXPECT_FALSE(Shown("HUD/Completed/Box/Star3"));
  // Goes frame by frame to stop on the first frame with the panel, while it still reads 10. One
  // frame later just under ten seconds are left, and that already shows as 9.
  for (int i = 0; i < 400 && !Shown("HUD/DoubleReward"); ++i) engine.Frame(1.f / 60);
  ASSERT_TRUE(Shown("HUD/DoubleReward"));
  auto& time = *At("HUD/DoubleReward/Box/Countdown/Time").GetComponent<eng::Text>();
  EXPECT_EQ(time.text, "10");
  EXPECT_EQ(At("HUD/DoubleReward/Box/Countdown/CoinsGot").GetComponent<eng::Text>()->text,
            "You got 30 coins");
  engine.Frame(1.f / 60);
  EXPECT_EQ(time.text, "9");
  engine.Advance(10.1f);
  EXPECT_EQ(time.text, "0");
  auto& tm = *At("HUD/DoubleReward/Box/Countdown").GetComponent<r1::TimeManager>();
  EXPECT_FALSE(tm.timerIsRunning);  // the video was asked for once; no ad is ready
  const int wallet = Pref("PlayerTotalCash");
  tm.OnComplete("video", true);
  tm.OnComplete("video", true);  // however often the close reports, the level pays once
  EXPECT_EQ(Pref("PlayerTotalCash") - wallet, 30);
}

// The countdown's video doubles the earnings only when it was watched to its end; either
// way the panel goes.
TEST_F(LevelEnd, DoubleRewardNeedsTheVideoWatched) {
  ads_test::StartAds(engine);
  Pref("unlockedLevels", 6);
  for (bool watched : {false, true}) {
    // Each round needs an ad of its own, made ready before the countdown can ask for it.
    ads_test::ReadyRewarded(engine);
    Load(5);
    Session().CalculateTheTip(1.f, 20);
    Win(3);
    for (int i = 0; i < 600 && !Shown("HUD/DoubleReward"); ++i) engine.Frame(1.f / 60);
    ASSERT_TRUE(Shown("HUD/DoubleReward"));
    // The outcome is chosen before the countdown runs out, because the video starts by itself at
    // that point.
    ads_test::NextOutcome(watched ? eng::AdSim::Outcome::Watched : eng::AdSim::Outcome::Skipped);
    // The level's own 30 coins are already in the wallet, so any difference is the reward: 30 more
    // when watched, 0 when skipped.
    const int wallet = Pref("PlayerTotalCash");
    engine.Advance(10.5f);  // the panel's count-down runs out and the video starts
    ads_test::FinishAd(engine);
    EXPECT_EQ(Pref("PlayerTotalCash") - wallet, watched ? 30 : 0) << watched;
    // Tap goes through the hit test and would fail if the double-reward panel still covered the
    // button.
    Tap("HUD/Completed/Box/Restart");  // the panel is out of the way
    engine.Advance(1.2f);
  }
}

TEST_F(LevelEnd, PauseFreezesTheLevelAndResumeGoesOn) {
  Pref("unlockedLevels", 6);
  Load(5);
  Tap("HUD/Play/Pause");
  EXPECT_TRUE(Shown("HUD/Paused"));
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.f);
  const double t = eng::Time::time();
  // With the time scale at 0 a whole second of engine time leaves the game clock unchanged, while
  // taps still work, as Resume shows.
  engine.Advance(1.f);
  EXPECT_DOUBLE_EQ(eng::Time::time(), t);
  Tap("HUD/Paused/Box/Resume");
  EXPECT_FALSE(Shown("HUD/Paused"));
  EXPECT_TRUE(Shown("HUD/Play"));
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_FALSE(core::GamePlayValues::isGamePaused);
}

}  // namespace
}  // namespace r1test
