// The kitchen's small scene event components, each on a scene of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/widgets/TouchWidgets.h"
#include "kitchen_fixture.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/SceneEvents.h"

namespace r1test {
namespace {

using eng::GameObject;
using eng::Vec2;

class SceneEvents : public ::testing::Test {
 protected:
  eng::Engine engine;
  GameObject* root = nullptr;
  void SetUp() override {
    // The time scale is global and one test here sets it to 0, so it is restored before and after
    // each test.
    eng::Time::SetTimeScale(1);
    eng::SceneManager::Register("Events", [] { eng::CreateObject("Root"); });
    eng::SceneManager::LoadScene("Events");
    // The scene's builder has run by the end of this frame; the root is looked up only then.
    engine.Frame(1.f / 60);
    root = eng::FindByPath("Root");
  }
  void TearDown() override { eng::Time::SetTimeScale(1); }
  // A walker with a 3D trigger box, standing at `at`.
  GameObject& Walker(const char* name, const std::string& tag, Vec2 at) {
    GameObject& o = root->AddChild(name);
    o.tag = tag;
    o.transform.localPosition = at;
    o.AddComponent<eng::Collider3D>().size = {20, 20};
    return o;
  }
};

TEST_F(SceneEvents, TriggerEventsFireOncePerEnableWithOneNoOpListener) {
  GameObject& obj = root->AddChild("Relay");
  // Hidden while the component is set up, so that the first enable already finds the wait time and
  // the listeners in place.
  obj.SetActive(false);
  auto& ev = obj.AddComponent<r1::TriggerEvents>();
  ev.EnableTime = 0.5f;
  int enabled = 0, started = 0, disabled = 0;
  ev.Enable.AddListener([&] { ++enabled; });
  ev.OnStart.AddListener([&] { ++started; });
  ev.Disable.AddListener([&] { ++disabled; });
  for (int i = 0; i < 3; ++i) {
    obj.SetActive(true);
    // Just past the 0.5 s wait, so each round is shown long enough to fire once.
    engine.Advance(0.6f);
    obj.SetActive(false);
    engine.Frame(1.f / 60);
  }
  EXPECT_EQ(enabled, 3);
  // Three enables leave two listeners. A no-op added at each enable would have made four.
  EXPECT_EQ(ev.Enable.size(), 2u) << "ours and a single no-op";
  EXPECT_EQ(started, 1);
  EXPECT_EQ(disabled, 3);
  // Hidden before its wait is over: that enable does not fire.
  obj.SetActive(true);
  engine.Advance(0.2f);
  obj.SetActive(false);
  // The wait would have ended 0.3 s into this stretch, so an unchanged count proves that hiding
  // cancels it and does not merely pause it.
  engine.Advance(0.6f);
  EXPECT_EQ(enabled, 3);
}

TEST_F(SceneEvents, TriggerEventsAnswerTheTaggedWalkerAfterTheirDelayEveryTime) {
  GameObject& zone = root->AddChild("Zone");
  zone.AddComponent<eng::Collider3D>().size = {50, 50};
  auto& ev = zone.AddComponent<r1::TriggerEvents>();
  ev.TriggerTime = 0.3f;
  int fired = 0;
  ev.Trigger.AddListener([&] { ++fired; });
  // Stands inside the zone from the start, so only its tag can keep it from firing the event.
  GameObject& cat = Walker("Cat", "Untagged", {0, 0});
  GameObject& chef = Walker("Chef", "Player", {500, 0});
  engine.Advance(0.5f);
  EXPECT_EQ(fired, 0) << "only the tag the relay listens for";
  (void)cat;
  chef.transform.localPosition = {0, 0};
  // Two steps of 0.2 s straddle the 0.3 s delay: nothing yet at 0.2, fired by 0.4.
  engine.Advance(0.2f);
  EXPECT_EQ(fired, 0);
  engine.Advance(0.2f);
  EXPECT_EQ(fired, 1);
  chef.transform.localPosition = {500, 0};
  // Time has to pass while the chef is outside. Moving out and back with no step between would
  // leave no exit to notice, and so no second entry.
  engine.Advance(0.1f);
  chef.transform.localPosition = {0, 0};
  engine.Advance(0.5f);
  EXPECT_EQ(fired, 2);
}

TEST_F(SceneEvents, CameraZoomGoesInAndOutAndEndsWithItsZoomOut) {
  GameObject& camObj = root->AddChild("Camera");
  auto& cam = camObj.AddComponent<eng::Camera>();
  auto& zoom = camObj.AddComponent<r1::CameraZoom>();
  zoom.toPosition = {200, 100};
  zoom.value = 180;
  eng::Handle<r1::CameraZoom> h = zoom.handle<r1::CameraZoom>();
  // Called before any frame has run. Left at its initial view for its first frames, the component
  // would remove itself, as the next test shows.
  zoom.ZoomIn();
  engine.Advance(0.6f);
  // After 0.6 s the move has to be under way but unfinished, which rules out a jump straight to
  // the target.
  EXPECT_GT(camObj.transform.localPosition.x, 20);
  EXPECT_LT(camObj.transform.localPosition.x, 200);
  EXPECT_LT(cam.orthographicSize, 360);
  engine.Advance(1.f);
  EXPECT_EQ(camObj.transform.localPosition, Vec2(200, 100));
  EXPECT_FLOAT_EQ(cam.orthographicSize, 180);
  EXPECT_FLOAT_EQ(zoom.t, 0) << "at its target the move is over";
  zoom.ZoomOut();
  engine.Advance(1.5f);
  EXPECT_EQ(camObj.transform.localPosition, Vec2(0, 0));
  EXPECT_FLOAT_EQ(cam.orthographicSize, 360);
  // The component removes itself once back at the initial view, so callers keep a handle, which
  // turns null, and not a reference.
  EXPECT_EQ(h.get(), nullptr) << "one zoom-out ends its use";
  EXPECT_EQ(camObj.GetComponent<r1::CameraZoom>(), nullptr);
}

TEST_F(SceneEvents, ACameraZoomAlreadyAtItsInitialViewEndsAtOnceAndLaterCallsDoNothing) {
  GameObject& camObj = root->AddChild("Camera");
  auto& cam = camObj.AddComponent<eng::Camera>();
  auto& zoom = camObj.AddComponent<r1::CameraZoom>();
  zoom.toPosition = {200, 100};
  zoom.value = 180;
  eng::Handle<r1::CameraZoom> h = zoom.handle<r1::CameraZoom>();
  // Two frames without a ZoomIn are enough for the component to find the camera at its initial
  // view and end.
  engine.Frame(1.f / 60);
  engine.Frame(1.f / 60);
  EXPECT_EQ(camObj.GetComponent<r1::CameraZoom>(), nullptr);
  // The handle is null by now, so nothing is called and the camera stays at size 360.
  if (auto* z = h.get()) z->ZoomIn();  // how the kitchen calls it: through its handle
  engine.Advance(0.5f);
  EXPECT_EQ(camObj.transform.localPosition, Vec2(0, 0));
  EXPECT_FLOAT_EQ(cam.orthographicSize, 360);
}

TEST_F(SceneEvents, TheTvShowsOneChannelForASecondAndLeavesTheGameSpeedAlone) {
  GameObject& tv = root->AddChild("TV");
  // Hidden until both channels exist, so the choice made on enabling has them to pick from.
  tv.SetActive(false);
  GameObject& a = tv.AddChild("Cricket");
  GameObject& b = tv.AddChild("News");
  tv.AddComponent<r1::TvManagement>();
  eng::Time::SetTimeScale(0);  // behind the pause panel
  tv.SetActive(true);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "a TV must not resume a paused level";
  // With two channels, flags that differ mean one is on and the other off, whichever was picked.
  EXPECT_NE(a.activeSelf(), b.activeSelf()) << "exactly one channel";
  eng::Time::SetTimeScale(1);
  // 0.9 s is still within the second on air; the next 0.2 s passes its end.
  engine.Advance(0.9f);
  EXPECT_TRUE(tv.activeSelf());
  engine.Advance(0.2f);
  EXPECT_FALSE(tv.activeSelf());
}

TEST_F(SceneEvents, TheLightFlickersBetweenFourAndFive) {
  GameObject& lamp = root->AddChild("Lamp");
  auto& light = lamp.AddComponent<eng::Light>();
  auto& ctl = lamp.AddComponent<r1::LightControl>();
  // Both start outside the expected range on the far side, so the first sample replaces them.
  float lo = 10, hi = 0;
  for (int i = 0; i < 60; ++i) {
    engine.Frame(1.f / 60);
    EXPECT_FLOAT_EQ(light.intensity, ctl.nRand);
    lo = std::min(lo, light.intensity);
    hi = std::max(hi, light.intensity);
  }
  EXPECT_GE(lo, 4.f);
  EXPECT_LE(hi, 5.f);
  EXPECT_GT(hi - lo, 0.2f) << "it flickers";
}

TEST_F(SceneEvents, ADraggedToolFollowsThePointerWithinItsClampAndSpringsBack) {
  GameObject& camObj = root->AddChild("Camera");
  camObj.transform.localPosition = {100, 0};
  camObj.AddComponent<eng::Camera>().orthographicSize = 720;  // zoomed out twice
  GameObject& ladle = root->AddChild("Ladle");
  ladle.transform.size = {40, 40};
  ladle.AddComponent<eng::Image>();
  auto& box = ladle.AddComponent<eng::Collider2D>();
  auto& drag = ladle.AddComponent<r1::UIDragObject>();
  drag.isClamped = true;
  drag.clampType = r1::UIDragObject::X;
  drag.Min_X = -50;
  drag.Max_X = 400;
  // The size of 720 is twice 360, so the pointer's offset doubles and the camera's position is
  // added: 100 * 2 + 100 = 300 and 30 * 2 + 0 = 60.
  drag.OnDrag({100, 30}, {});
  EXPECT_EQ(ladle.position(), Vec2(300, 60)) << "the pointer's world position";
  // Unclamped this would be 200 * 2 + 100 = 500; Max_X holds it at 400 while y keeps its 60.
  drag.OnDrag({200, 30}, {});
  // The clamped position is read only after a frame has run.
  engine.Frame(1.f / 60);
  EXPECT_EQ(ladle.transform.localPosition, Vec2(400, 60)) << "x clamped, y free";
  box.SetEnabled(false);
  drag.OnDrag({0, 0}, {});
  EXPECT_EQ(ladle.transform.localPosition, Vec2(400, 60)) << "no collider, no drag";

  GameObject& spoon = root->AddChild("Spoon");
  spoon.transform.localPosition = {10, 20};
  auto& tool = spoon.AddComponent<r1::ToolController>();
  // The first frame records (10, 20) as the place to return to and turns BounceBack on, so the
  // spoon may be moved away only after it.
  engine.Frame(1.f / 60);
  EXPECT_TRUE(tool.BounceBack);
  spoon.transform.localPosition = {110, 120};
  engine.Frame(1.f / 60);
  // One frame brings it back by 8 of the 100 units: 110 - 8 = 102.
  EXPECT_NEAR(spoon.transform.localPosition.x, 102, 1e-3);
  engine.Advance(2.f);
  EXPECT_NEAR(spoon.transform.localPosition.x, 10, 0.1);
  EXPECT_NEAR(spoon.transform.localPosition.y, 20, 0.1);
}

TEST_F(SceneEvents, ADelayedToolTakesItsStartPositionAfterItsTimer) {
  GameObject& spoon = root->AddChild("Spoon");
  spoon.SetActive(false);
  auto& tool = spoon.AddComponent<r1::ToolController>();
  tool.Delayed_Position = true;
  tool.Delay_Timer = 0.5f;
  // Set beforehand so that the check after the first frame shows the delay switching it off.
  tool.BounceBack = true;
  spoon.SetActive(true);
  engine.Frame(1.f / 60);
  EXPECT_FALSE(tool.BounceBack);
  // Moved during the wait: the start position is where the tool stands when the timer ends, (50,
  // 0), not where it was enabled.
  spoon.transform.localPosition = {50, 0};
  engine.Advance(0.6f);
  EXPECT_TRUE(tool.BounceBack);
  EXPECT_EQ(tool.startPos, Vec2(50, 0));
}

TEST_F(SceneEvents, ACheckpointFiresEachTimeItIsShown) {
  GameObject& cp = root->AddChild("Checkpoint");
  cp.SetActive(false);
  auto& c = cp.AddComponent<r1::checkpoint>();
  int fired = 0;
  c.enable.AddListener([&] { ++fired; });
  cp.SetActive(true);
  // No frame runs between these calls, so the event has to fire within SetActive itself, once per
  // showing.
  cp.SetActive(false);
  cp.SetActive(true);
  EXPECT_EQ(fired, 2);
}

// The kitchen as a player sees it: the wall's TV and lamp, and the camera on a new dish.
class Wall : public Kitchen {};

// The ladle by the pan follows a player's finger within its stretch of the table, and
// springs back to its place once let go; the chef stays where it was.
TEST_F(Wall, TheLadleFollowsAFingerWithinTheTableAndSpringsBack) {
  IntroduceAllDishes();
  Load(5);
  eng::GameObject& ladle = At("Kitchen/Ladle");
  const Vec2 rest = ladle.transform.localPosition;
  const Vec2 chefAt = At("Kitchen/Chef").transform.localPosition;
  const Vec2 p = eng::ScreenPosition(ladle);
  // Makes sure nothing lies over the ladle at that point; otherwise the press would go to another
  // object.
  ASSERT_EQ(engine.HitTest(p), &ladle);
  engine.PointerDown(p);
  engine.Frame(1.f / 60);
  for (int i = 1; i <= 10; ++i) {
    // Ten small steps, 12 left and 30 up each, ending at (-120, 300), well above the table's edge.
    engine.PointerMove(p + Vec2{-12.f * static_cast<float>(i), 30.f * static_cast<float>(i)});
    engine.Frame(1.f / 60);
  }
  const Vec2 held = ladle.transform.localPosition;
  EXPECT_LT(held.x, rest.x - 30) << "it follows the finger";
  // The upward move of 300 is cut off at y = -10, while the sideways one is followed.
  EXPECT_LE(held.y, -10.f) << "but stays on the table";
  engine.PointerUp(p + Vec2{-120, 300});
  engine.Advance(2.f);
  EXPECT_NEAR(ladle.transform.localPosition.x, rest.x, 0.5f);
  EXPECT_NEAR(ladle.transform.localPosition.y, rest.y, 0.5f);
  EXPECT_EQ(At("Kitchen/Chef").transform.localPosition, chefAt);
}

TEST_F(Wall, TheTvFlicksOnForASecondAfterTheLevelOpensAndTheLampFlickers) {
  // With the dishes known, level 1 opens without the camera zoom and card that the last test
  // relies on.
  IntroduceAllDishes();
  Load(1);  // 1.2 s
  EXPECT_FALSE(Shown("Kitchen/Wall/TV/Screen"));
  // 1.6 s after the load began the screen is on; a further second takes it past its one second on
  // air.
  engine.Advance(0.4f);
  EXPECT_TRUE(Shown("Kitchen/Wall/TV/Screen"));
  engine.Advance(1.f);
  EXPECT_FALSE(Shown("Kitchen/Wall/TV/Screen"));
  auto* light = At("Kitchen/Wall/Lamp").GetComponent<eng::Light>();
  EXPECT_GE(light->intensity, 4.f);
  EXPECT_LE(light->intensity, 5.f);
  // The chef walking below the TV switches it on again.
  auto& zone = *At("Kitchen/Wall/TvZone").GetComponent<r1::TriggerEvents>();
  // The entry is reported directly with the chef's own collider, so the test need not walk the
  // chef there.
  zone.OnTriggerEnter(*Chef().GetComponent<eng::Collider3D>());
  engine.Frame(1.f / 60);
  EXPECT_TRUE(Shown("Kitchen/Wall/TV/Screen"));
}

TEST_F(Wall, TheCameraZoomsOnANewDishAndReturnsBehindItsCard) {
  Load(1);
  auto* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_LT(cam->orthographicSize, 360.f) << "zoomed toward the fish box";
  const eng::Vec2 box = eng::ScreenPosition(At("Kitchen/Stations/Fish"));
  // 640 and 360 are half the width and height of the view, measured from its centre.
  EXPECT_LT(std::fabs(box.x), 640.f);
  EXPECT_LT(std::fabs(box.y), 360.f) << "the box stays on screen";
  // Counting the 1.2 s of Load this reaches 4.2 s, past the 2 + 1.25 = 3.25 s at which the camera
  // is back.
  engine.Advance(3.f);  // the card shows at 2 s; the zoom-out takes 1.25 s
  EXPECT_FLOAT_EQ(cam->orthographicSize, 360.f);
  EXPECT_EQ(cam->gameObject().position(), Vec2(0, 0));
  EXPECT_EQ(cam->GetComponent<r1::CameraZoom>(), nullptr);
}

}  // namespace
}  // namespace r1test
