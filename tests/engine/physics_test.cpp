/*
 * Checks which trigger contacts the engine reports as boxes start and stop overlapping. Make
 * builds an object with a collider and a Listener, a test then moves, hides or reshapes it, and
 * engine.Advance runs the steps that find contacts and call the listeners. The recorded strings
 * show which callbacks ran and in what order. An Engine must exist before objects are created, and
 * what was heard is read only after an Advance.
 */
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

// Records every contact it hears, as "enter Other" / "exit Other".
struct Listener : eng::Behaviour<Listener> {
  std::vector<std::string> heard;
  void OnTriggerEnter2D(eng::Collider2D& o) override {
    heard.push_back("enter " + o.gameObject().name);
  }
  void OnTriggerExit2D(eng::Collider2D& o) override {
    heard.push_back("exit " + o.gameObject().name);
  }
  void OnTriggerEnter(eng::Collider3D& o) override {
    heard.push_back("enter3 " + o.gameObject().name);
  }
  void OnTriggerExit(eng::Collider3D& o) override {
    heard.push_back("exit3 " + o.gameObject().name);
  }
};

using Heard = std::vector<std::string>;

// Plain pointers that keep nothing alive: once an object is destroyed its Body must not be read,
// so the tests leave sink alone after Destroy.
struct Body {
  eng::GameObject* obj;
  eng::Collider2D* col;
  Listener* ear;
};

Body Make(const char* name, eng::Vec2 at, bool trigger = true) {
  auto& o = eng::CreateObject(name);
  o.transform.localPosition = at;
  auto& c = o.AddComponent<eng::Collider2D>();
  // The box is centred on the object, so it reaches 5 each way and two unscaled boxes meet when
  // their centres are less than 10 apart on both axes.
  c.size = {10, 10};
  c.isTrigger = trigger;
  return {&o, &c, &o.AddComponent<Listener>()};
}

TEST(Triggers, BeginAndEndOncePerPairToEveryComponentOfBothObjects) {
  eng::Engine engine;
  Body coin = Make("Coin", {0, 0});
  Body bar = Make("Bar", {50, 0});
  auto& second = bar.obj->AddComponent<Listener>();
  engine.Advance(0.1f);
  EXPECT_TRUE(coin.ear->heard.empty());

  // Coin now spans 40 to 50 and Bar 45 to 55, so they overlap by 5.
  coin.obj->transform.localPosition = {45, 0};
  engine.Advance(0.2f);  // several fixed steps while they overlap
  coin.obj->transform.localPosition = {-100, 0};
  engine.Advance(0.1f);
  EXPECT_EQ(coin.ear->heard, (Heard{"enter Bar", "exit Bar"}));
  EXPECT_EQ(bar.ear->heard, (Heard{"enter Coin", "exit Coin"}));
  EXPECT_EQ(second.heard, bar.ear->heard);
}

TEST(Triggers, NeedATriggerAndTwoObjects) {
  eng::Engine engine;
  Body a = Make("A", {0, 0}, false);
  Body b = Make("B", {2, 0}, false);
  engine.Advance(0.1f);
  EXPECT_TRUE(a.ear->heard.empty());                      // two solid boxes make no trigger contact
  // isTrigger is not set here, so the test relies on a new collider being a trigger. B stays
  // solid: one trigger in a pair is enough for both sides to hear it.
  auto& sensor = a.obj->AddComponent<eng::Collider2D>();  // a trigger over A's own box
  sensor.size = {10, 10};
  engine.Advance(0.1f);
  EXPECT_EQ(a.ear->heard, (Heard{"enter B"}));  // the sensor meets B, never A's other box
  EXPECT_EQ(b.ear->heard, (Heard{"enter A"}));
}

TEST(Triggers, BoxFollowsOffsetAndScale) {
  eng::Engine engine;
  Body a = Make("A", {0, 0});
  Make("B", {30, 0});
  engine.Advance(0.1f);
  EXPECT_TRUE(a.ear->heard.empty());
  a.obj->transform.localScale = {-2, 2};  // mirrored: the offset flips with it
  // Offset -10 times scale -2 puts the centre at 20, and the size stays positive at 10 * 2 = 20. A
  // then spans 10 to 30 and meets B, which spans 25 to 35.
  a.col->offset = {-10, 0};
  EXPECT_EQ(a.col->worldBox().center, eng::Vec2(20, 0));
  EXPECT_EQ(a.col->worldBox().size, eng::Vec2(20, 20));
  engine.Advance(0.1f);
  EXPECT_EQ(a.ear->heard, (Heard{"enter B"}));
}

TEST(Triggers, HiddenSideIsSilentAndDestroyedSideIsDropped) {
  eng::Engine engine;
  Body chef = Make("Chef", {0, 0});
  Body stove = Make("Stove", {5, 0});
  // Sink spans -10 to 0 and Stove 0 to 10. They only touch at the edge, which is no contact: Stove
  // hears of Chef alone.
  Body sink = Make("Sink", {-5, 0});
  engine.Advance(0.1f);
  ASSERT_EQ(chef.ear->heard, (Heard{"enter Stove", "enter Sink"}));

  stove.obj->SetActive(false);
  eng::Destroy(*sink.obj);
  engine.Advance(0.1f);
  EXPECT_EQ(chef.ear->heard, (Heard{"enter Stove", "enter Sink", "exit Stove"}));
  EXPECT_EQ(stove.ear->heard, (Heard{"enter Chef"}));  // hidden: told nothing

  // Hiding ended the contact, so showing the object again counts as a new enter even though
  // nothing moved.
  stove.obj->SetActive(true);
  engine.Advance(0.1f);
  EXPECT_EQ(chef.ear->heard.back(), "enter Stove");
}

TEST(Triggers, ThreeDimensionalBoxesAlsoNeedTheirDepthBandsToMeet) {
  eng::Engine engine;
  auto& a = eng::CreateObject("A");
  auto& ca = a.AddComponent<eng::Collider3D>();
  auto& ear = a.AddComponent<Listener>();
  auto& b = eng::CreateObject("B");
  auto& cb = b.AddComponent<eng::Collider3D>();
  b.AddComponent<eng::Collider2D>();  // a 2D box never meets a 3D one
  // Neither object is moved, so depth alone parts the boxes. A's band reaches depth 2 once it is 4
  // deep, but not depth 5.
  cb.depth = 2;
  engine.Advance(0.1f);
  EXPECT_TRUE(ear.heard.empty());
  ca.depthSize = 4;
  engine.Advance(0.1f);
  cb.depth = 5;
  engine.Advance(0.1f);
  EXPECT_EQ(ear.heard, (Heard{"enter3 B", "exit3 B"}));
}

}  // namespace
