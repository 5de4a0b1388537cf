// A drawn person picks its frame from what it does: standing, walking either way, its
// mood on the patience bar, the animator's flags and a cheer.
#include <gtest/gtest.h>

#include <set>

#include "frontend/look/Feedback.h"
#include "frontend/look/PersonLook.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace {

// Raw pointers to objects of the loaded scene, valid while that scene lives. The bar sits on an
// object of its own and reaches the look through a handle.
struct Person {
  eng::GameObject* obj = nullptr;
  fe::PersonLook* look = nullptr;
  eng::Image* bar = nullptr;
  eng::Animator* animator = nullptr;

  void Build() {
    auto& o = eng::CreateObject("Uncle");
    o.AddComponent<eng::Image>();
    animator = &o.AddComponent<eng::Animator>();
    look = &o.AddComponent<fe::PersonLook>();
    // The stem of the sprite names: the look adds the frame to it, as in "people/uncle" plus
    // "_idle".
    look->look = "people/uncle";
    auto& b = eng::CreateObject("Patience");
    bar = &b.AddComponent<eng::Image>();
    look->patienceBar = bar->handle<eng::Image>();
    obj = &o;
  }
  std::string sprite() const { return obj->GetComponent<eng::Image>()->sprite; }
};

TEST(PersonLook, StandsBreathesWalksEitherWayAndShowsItsMood) {
  eng::Engine engine;
  Person p;
  // The builder fills p through a reference, so p has to outlive the load, and its pointers are
  // null until the scene has been built.
  eng::SceneManager::Register("People", [&p] { p.Build(); });
  eng::SceneManager::LoadScene("People");
  engine.Frame(1.f / 60);
  // Moves the person by hand before each frame. Nothing tells the look that it walks, so it has to
  // work that out from the change in position; a zero step means standing.
  auto frames = [&](int n, eng::Vec2 step = {}) {
    for (int i = 0; i < n; ++i) {
      p.obj->transform.localPosition = p.obj->transform.localPosition + step;
      engine.Frame(1.f / 60);
    }
  };
  frames(2);
  // Standing: the idle, inhale and blink frames only, all three over a few seconds.
  std::set<std::string> standing;
  // 400 frames are about 6.7 s. Collecting the names in a set ignores order and repeats, while the
  // comparison still fails on a missing frame or an extra one.
  for (int i = 0; i < 400; ++i) {
    frames(1);
    standing.insert(p.sprite());
  }
  EXPECT_EQ(standing, (std::set<std::string>{"people/uncle_idle", "people/uncle_inhale",
                                             "people/uncle_blink"}));

  std::set<std::string> walking;
  for (int i = 0; i < 30; ++i) {
    frames(1, {3, 0});
    walking.insert(p.sprite());
  }
  EXPECT_EQ(walking, (std::set<std::string>{"people/uncle_walk1", "people/uncle_walk2"}));
  frames(10, {-3, 0});
  EXPECT_TRUE(p.look->facingLeft());
  EXPECT_NE(p.sprite().find("_left"), std::string::npos);
  // Half a second without movement. Which standing frame shows at that moment depends on the
  // timing, so only the walk frames are ruled out.
  frames(30);  // stops: stands again
  EXPECT_EQ(p.sprite().find("walk"), std::string::npos);

  struct Case {
    float patience;
    const char* frame;
  } moods[] = {{0.4f, "people/uncle_impatient"}, {0.1f, "people/uncle_angry"}};
  // The last case leaves the bar at 0.1, and the check after the cheer relies on that: angry is
  // the mood that comes back.
  for (const Case& c : moods) {
    p.bar->fillAmount = c.patience;
    frames(1);
    EXPECT_EQ(p.sprite(), c.frame) << c.patience;
  }
  p.look->Cheer(1.f);  // a served order: happy over any mood, for the time given
  frames(1);
  EXPECT_EQ(p.sprite(), "people/uncle_happy");
  // With the frame before, 71 frames or about 1.18 s, just past the one second of the cheer.
  frames(70);
  EXPECT_EQ(p.sprite(), "people/uncle_angry");
  // A full bar takes the bad mood away, so the happy frame below comes from the animator's flag,
  // the cheer being over.
  p.bar->fillAmount = 1.f;
  p.animator->SetBool("complete", true);
  frames(1);
  EXPECT_EQ(p.sprite(), "people/uncle_happy");
}

}  // namespace

TEST(SmokeWhenBurnt, PuffsRiseWhileTheFoodIsBurntAndStopAfter) {
  eng::Engine engine;
  eng::Image* food = nullptr;
  fe::SmokeWhenBurnt* smoke = nullptr;
  eng::SceneManager::Register("Stove", [&] {
    auto& o = eng::CreateObject("Food");
    food = &o.AddComponent<eng::Image>();
    food->sprite = "r2/naan";
    smoke = &o.AddComponent<fe::SmokeWhenBurnt>();
  });
  eng::SceneManager::LoadScene("Stove");
  engine.Frame(1.f / 60);
  // The cast drops any part of a frame; the whole seconds used here come out exact, 60 frames
  // each.
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1.f / 60);
  };
  run(1);
  EXPECT_EQ(smoke->puffs(), 0);
  food->sprite = "r2/burnt";
  run(1);
  // A lower bound, so the time between puffs can be tuned without touching the test as long as two
  // fit in a second.
  EXPECT_GE(smoke->puffs(), 2);
  EXPECT_NE(food->gameObject().Find("Smoke"), nullptr);
  food->sprite = "r2/naan";  // taken off the fire
  // Taken before another frame runs. puffs() is a running total that does not fall when a puff
  // disappears, so an equal count later means no new ones were made.
  const int puffs = smoke->puffs();
  run(2);
  EXPECT_EQ(smoke->puffs(), puffs);
  EXPECT_EQ(food->gameObject().Find("Smoke"), nullptr);  // the last ones are gone
}

TEST(FeedbackContent, TheShippedLookLoadsAndABadValueNamesItsField) {
  EXPECT_NO_THROW(fe::FeedbackData());
  const eng::Json shipped = eng::LoadContentJson("effects.json");
  struct Case {
    const char* pointer;
    eng::Json value;
    const char* field;
  } cases[] = {
      {"/feedback/riseText/color", "no such colour", "feedback.riseText.color"},
      {"/feedback/riseText/fontSize", 12, "feedback.riseText.fontSize"},
      {"/feedback/popIcon/life", 0.5, "feedback.popIcon.life"},
      {"/feedback/popIcon/size", {48}, "feedback.popIcon.size"},
      {"/feedback/shake/seconds", 0, "feedback.shake.seconds"},
      {"/feedback/smoke/sprite", "fx/no such puff", "feedback.smoke.sprite"},
      {"/feedback/smoke/sides", eng::Json::array(), "feedback.smoke.sides"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps exactly one value changed, so the field named in the error
    // can only come from this case.
    eng::Json j = shipped;
    j[eng::Json::json_pointer(c.pointer)] = c.value;
    try {
      fe::ParseFeedbackLook(j);
      // Reached only when parsing did not throw. An exception of another type passes the catch
      // below and fails the test as well.
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const eng::ContentError& e) {
      const std::string what = e.what();
      // The message has to give both the file and the dotted path of the field, so that whoever
      // edits the content can find the value.
      EXPECT_NE(what.find("content/effects.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}
