/*
 * Checks tweens by starting them on scene objects, advancing simulated time by chosen amounts and
 * comparing the resulting poses, colours and callback counts. Tweens are started through static
 * calls and driven by a local Engine, so the Engine must exist before objects are created. Time
 * steps are picked to fall clearly before or after a delay or duration, since the exact frame on
 * which a tween ends is not what matters. The later tests cover the easing curves on their own and
 * the components that play a tween from an object.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace {

using eng::Ease;
using eng::Vec2;

constexpr float kFrame = 1.f / 60.f;

TEST(Tween, GameSpeedZeroFreezesTweensUnlessTheyIgnoreIt) {
  eng::Engine engine;
  auto& level = eng::CreateObject("LevelPart");
  auto& pause = eng::CreateObject("PausePanel");
  // New objects have scale 1, which is also the target, so both start from zero to make a frozen
  // tween look different from a finished one.
  level.transform.localScale = pause.transform.localScale = {0, 0};
  eng::Tween::Scale(level, {1, 1}, 0.2f);
  eng::Tween::Scale(pause, {1, 1}, 0.2f).SetIgnoreTimeScale();

  eng::Time::SetTimeScale(0);
  // Half a second is more than twice the duration, so a tween still at its start can only be held
  // by the game speed.
  engine.Advance(0.5f);
  EXPECT_EQ(level.transform.localScale, Vec2(0, 0));
  EXPECT_EQ(pause.transform.localScale, Vec2(1, 1));

  eng::Time::SetTimeScale(1);
  engine.Advance(0.25f);
  EXPECT_EQ(level.transform.localScale, Vec2(1, 1));
  EXPECT_EQ(eng::Tween::activeCount(), 0);
}

TEST(Tween, TwoTweensOnOneTargetBothRunAndTheLaterWinsWhereTheyOverlap) {
  eng::Engine engine;
  auto& card = eng::CreateObject("Card");
  card.transform.localScale = {0, 0};
  eng::Tween::Scale(card, {1, 1}, 0.8f);
  eng::Tween::Move(card, {100, 50}, 0.4f);
  engine.Advance(0.1f);
  // Remembers how far the pop-in got, to show that the scale then shrinks from this point.
  float opened = card.transform.localScale.x;
  ASSERT_GT(opened, 0);
  // A closing tween asked for while the pop-in still runs drives the scale from here on.
  eng::Tween::Scale(card, {0, 0}, 1).SetEase(Ease::Linear);
  // The pop-in is still running at 0.3 of its 0.8 s and would push the scale up, so a smaller
  // value proves the newer tween wins. The move needs 0.4 s, which is why three tweens are active.
  engine.Advance(0.2f);
  EXPECT_LT(card.transform.localScale.x, opened);
  EXPECT_EQ(eng::Tween::activeCount(), 3);
  // Total time is now 1.3 s, past the closing tween's end at 1.1 s and the pop-in's at 0.8 s.
  engine.Advance(1);
  EXPECT_EQ(card.transform.localPosition, Vec2(100, 50));
  EXPECT_EQ(card.transform.localScale, Vec2(0, 0));
  EXPECT_EQ(eng::Tween::activeCount(), 0);
}

TEST(Tween, CompletionRunsOnceAfterDelayAndDurationWithTheEndPose) {
  eng::Engine engine;
  auto& part = eng::CreateObject("Part");
  int done = 0;
  Vec2 scaleAtDone;
  eng::Tween::Scale(part, {2, 2}, 0.2f).SetDelay(0.3f).SetEase(Ease::OutBounce).OnComplete([&] {
    done++;
    // Reading the pose inside the callback shows that the end value is applied before completion
    // is reported.
    scaleAtDone = part.transform.localScale;
  });
  engine.Advance(0.3f);
  EXPECT_EQ(part.transform.localScale, Vec2(1, 1));  // still waiting out its delay
  // At 0.45 s in total the tween is inside its run, which lasts from 0.3 to 0.5 s; the next step
  // reaches 0.55 s and ends it.
  engine.Advance(0.15f);
  EXPECT_EQ(done, 0);
  engine.Advance(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(scaleAtDone, Vec2(2, 2));
  engine.Advance(1);
  EXPECT_EQ(done, 1);
}

TEST(Tween, StartValueIsTakenWhenTheDelayEnds) {
  eng::Engine engine;
  auto& part = eng::CreateObject("Part");
  eng::Tween::Scale(part, {1, 1}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
  part.transform.localScale = {0, 0};  // reset after the tween was asked for
  // The delay uses 0.1 s and leaves 0.1 of the 0.2 s run, so a linear scale from 0 is near 0.5. A
  // start value taken at the call would be 1 and the scale would never move. The wide bounds allow
  // for frame steps.
  engine.Advance(0.2f);
  EXPECT_GT(part.transform.localScale.x, 0.3f);
  EXPECT_LT(part.transform.localScale.x, 0.7f);
}

TEST(Tween, DiesWithItsTargetWithoutCompleting) {
  eng::Engine engine;
  auto& coin = eng::CreateObject("Coin");
  bool done = false;
  auto t = eng::Tween::Move(coin, {10, 10}, 1).OnComplete([&] { done = true; });
  engine.Advance(0.2f);
  EXPECT_TRUE(t.isActive());
  eng::Destroy(coin);
  // Far longer than the 0.8 s the move had left, so the callback would have run had the tween
  // outlived its target.
  engine.Advance(2);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(eng::Tween::activeCount(), 0);
}

TEST(Tween, KillStopsWhereItIsOrJumpsToTheEnd) {
  eng::Engine engine;
  auto& a = eng::CreateObject("A");
  auto& b = eng::CreateObject("B");
  int doneA = 0, doneB = 0;
  auto ta = eng::Tween::Rotate(a, 90, 1).OnComplete([&] { doneA++; });
  eng::Tween::Rotate(b, 90, 1).OnComplete([&] { doneB++; });
  engine.Advance(0.2f);
  float stopped = a.transform.localRotation;
  // Killing through the handle leaves the rotation as it is and skips the completion callback.
  ta.Kill();
  // Killing by target with complete set jumps to the end value and does run the callback, once.
  eng::Tween::Kill(b, /*complete=*/true);
  engine.Advance(1);
  EXPECT_EQ(a.transform.localRotation, stopped);
  EXPECT_EQ(b.transform.localRotation, 90);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
}

TEST(Tween, YoyoLoopsReturnToTheStartAndCompleteOnce) {
  eng::Engine engine;
  auto& kite = eng::CreateObject("Kite");
  int done = 0;
  // Two loops of 0.5 s with yoyo make one trip out and one back, 1 s in total, with a single
  // completion after the second.
  eng::Tween::Move(kite, {0, 40}, 0.5f).SetLoops(2, true).OnComplete([&] { done++; });
  engine.Advance(0.5f);
  // The turning point may fall a frame away from this moment, so the position is only required to
  // be near 40.
  EXPECT_NEAR(kite.transform.localPosition.y, 40, 2);
  engine.Advance(0.6f);
  EXPECT_EQ(kite.transform.localPosition, Vec2(0, 0));
  EXPECT_EQ(done, 1);
}

TEST(Tween, ColourFadeAndValueTweens) {
  eng::Engine engine;
  auto& bg = eng::CreateObject("Background");
  auto& img = bg.AddComponent<eng::Image>();
  auto& label = bg.AddComponent<eng::Text>();
  img.color = {1, 0, 0, 1};
  label.color = {0, 0, 1, 1};
  auto& panel = eng::CreateObject("Panel");
  auto& shade = panel.AddComponent<eng::Image>();
  shade.color = {0.2f, 0.4f, 0.6f, 1};
  // Starts outside the 10 to 20 range, so a callback that never ran cannot pass for a result.
  float value = -1;

  // A colour tween on an object reaches both its Image and its Text, although they start from
  // different colours.
  eng::Tween::ColorTo(bg, {0, 1, 0, 1}, 0.6f);
  eng::Tween::Fade(panel, 0, 0.3f);
  eng::Tween::Value(panel, 10, 20, 0.3f, [&](float v) { value = v; });
  engine.Advance(0.7f);
  EXPECT_EQ(img.color, eng::Color(0, 1, 0, 1));
  EXPECT_EQ(label.color, eng::Color(0, 1, 0, 1));
  EXPECT_EQ(shade.color, eng::Color(0.2f, 0.4f, 0.6f, 0));  // only the alpha fades
  EXPECT_EQ(value, 20);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on values without gaps and on Punch being the last; an
  // ease added after Punch would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_NEAR(eng::Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(eng::Evaluate(e, 1), 1, 1e-5);
    EXPECT_NEAR(eng::Evaluate(e, -3), 0, 1e-5);  // outside 0..1 reads as the nearest end
    EXPECT_NEAR(eng::Evaluate(e, 7), 1, 1e-5);
  }
  EXPECT_FLOAT_EQ(eng::Evaluate(Ease::Linear, 0.25f), 0.25f);
  EXPECT_GT(eng::Evaluate(Ease::OutBack, 0.8f), 1);  // overshoots before settling
  EXPECT_LT(eng::Evaluate(Ease::InOutBack, 0.1f), 0);
}

// --------------------------------------------------------------- tween components

TEST(TweenComponent, PlaysOnEnableAndReportsTheEndThenPlaysBack) {
  eng::Engine engine;
  auto& card = eng::CreateObject("Card");
  // Hidden while the component is set up, so that showing the card is what triggers playOnEnable,
  // with the final from and to.
  card.SetActive(false);
  auto& slide = card.AddComponent<eng::TweenPosition>();
  slide.from = {-300, 0};
  slide.to = {0, 0};
  slide.duration = 0.5f;
  slide.playOnEnable = true;
  int finished = 0;
  slide.onFinished.AddListener([&] { finished++; });

  card.SetActive(true);
  engine.Frame(kFrame);
  // One frame is a thirtieth of the duration, about -290 on a straight line, so the card has
  // barely left its start.
  EXPECT_LT(card.transform.localPosition.x, -200);
  engine.Advance(0.5f);
  EXPECT_EQ(card.transform.localPosition, Vec2(0, 0));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(slide.isPlaying());

  // Runs from the current end back to the start value and reports its finish through the same
  // event, hence a count of 2.
  slide.PlayReverse();
  engine.Advance(0.6f);
  EXPECT_EQ(card.transform.localPosition, Vec2(-300, 0));
  EXPECT_EQ(finished, 2);
}

TEST(TweenComponent, GameTimeComponentFreezesAtSpeedZeroAndChainsOnFinish) {
  eng::Engine engine;
  auto& kite = eng::CreateObject("Kite");
  auto& up = kite.AddComponent<eng::TweenScale>();
  auto& down = kite.AddComponent<eng::TweenRotation>();
  // Opts in to game time; without this the zero speed below could not be relied on to hold the
  // component.
  up.ignoreTimeScale = false;
  up.duration = 0.2f;
  down.duration = 0.2f;
  // Chaining is done by the listener: the end of the scale starts the rotation, which nothing else
  // here plays.
  up.onFinished.AddListener([&] { down.PlayForward(); });
  engine.Frame(kFrame);

  up.Restart();
  EXPECT_EQ(kite.transform.localScale, Vec2(0, 0));  // the start pose at once
  eng::Time::SetTimeScale(0);
  engine.Advance(1);
  EXPECT_EQ(kite.transform.localScale, Vec2(0, 0));
  eng::Time::SetTimeScale(1);
  // Enough for the 0.2 s scale to finish and start the rotation, but too short for the rotation to
  // finish as well.
  engine.Advance(0.25f);
  EXPECT_EQ(kite.transform.localScale, Vec2(1, 1));
  EXPECT_TRUE(down.isPlaying());
  engine.Advance(0.25f);
  EXPECT_EQ(kite.transform.localRotation, 360);
}

}  // namespace
