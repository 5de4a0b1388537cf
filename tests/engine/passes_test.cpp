// The per-frame passes run from kept lists: the order of the tree, the changes made
// while a pass runs, and the effective active state that the lists rely on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.f / 60.f;
using Calls = std::vector<std::string>;

struct Step : Behaviour<Step> {
  Calls* log = nullptr;
  std::function<void()> onUpdate;
  void Update() override {
    log->push_back(gameObject().name);
    if (onUpdate) onUpdate();
  }
};

// Steps declared out of reach and steps inherited from a shared base still run.
class Hidden : public Behaviour<Hidden> {
 public:
  Calls* log = nullptr;

 private:
  void FixedUpdate() override { log->push_back("fixed"); }
  void LateUpdate() override { log->push_back("late"); }
};

class Ticking : public Component {
 public:
  Calls* log = nullptr;
  void Update() override { log->push_back("base update"); }
};
struct Derived : Behaviour<Derived, Ticking> {};

Step& Add(Calls& log, const std::string& name, GameObject* parent = nullptr) {
  auto& s = CreateObject(name, parent).AddComponent<Step>();
  s.log = &log;
  return s;
}

Calls Frame(Engine& e, Calls& log) {
  log.clear();
  e.Frame(kFrame);
  return log;
}

}  // namespace

TEST(EnginePasses, UpdateFollowsTheTreeOrderAsItChanges) {
  Calls log;
  Engine e;
  Add(log, "a");
  Step& b = Add(log, "b");
  Add(log, "b1", &b.gameObject());
  Step& c = Add(log, "c");
  EXPECT_EQ(Frame(e, log), (Calls{"a", "b", "b1", "c"}));

  c.gameObject().SetSiblingIndex(0);
  EXPECT_EQ(Frame(e, log), (Calls{"c", "a", "b", "b1"}));

  b.gameObject().Find("b1")->SetParent(&c.gameObject());
  EXPECT_EQ(Frame(e, log), (Calls{"c", "b1", "a", "b"}));

  c.gameObject().SetActive(false);
  EXPECT_EQ(Frame(e, log), (Calls{"a", "b"}));
  c.gameObject().SetActive(true);
  EXPECT_EQ(Frame(e, log), (Calls{"c", "b1", "a", "b"}));
}

TEST(EnginePasses, ChangesMadeDuringUpdateApplyAtOnceOrNextFrame) {
  Calls log;
  Engine e;
  Step& first = Add(log, "first");
  Step& enabledLater = Add(log, "enabled");
  Step& disabledNow = Add(log, "disabled");
  Step& destroyedNow = Add(log, "destroyed");
  EXPECT_EQ(Frame(e, log), (Calls{"first", "enabled", "disabled", "destroyed"}));
  enabledLater.SetEnabled(false);
  EXPECT_EQ(Frame(e, log), (Calls{"first", "disabled", "destroyed"}));

  // The first component turns the others on and off while the pass runs.
  first.onUpdate = [&] {
    enabledLater.SetEnabled(true);
    disabledNow.SetEnabled(false);
    destroyedNow.Destroy();
    Add(log, "added");  // starts next frame, then updates
    first.onUpdate = nullptr;
  };
  EXPECT_EQ(Frame(e, log), (Calls{"first", "enabled"}));
  EXPECT_EQ(Frame(e, log), (Calls{"first", "enabled", "added"}));
}

TEST(EnginePasses, EveryOverriddenStepRuns) {
  Calls log;
  Engine e;
  auto& o = CreateObject("o");
  o.AddComponent<Hidden>().log = &log;
  o.AddComponent<Derived>().log = &log;
  e.Frame(0.02f);  // one fixed step
  EXPECT_EQ(log, (Calls{"fixed", "base update", "late"}));
}

TEST(EnginePasses, ActiveInHierarchyFollowsParentsMovesAndCopies) {
  Engine e;
  auto& shown = CreateObject("shown");
  auto& hidden = CreateObject("hidden");
  hidden.SetActive(false);
  auto& child = hidden.AddChild("child");
  auto& grandchild = child.AddChild("grandchild");
  EXPECT_FALSE(grandchild.activeInHierarchy());

  child.SetParent(&shown);
  EXPECT_TRUE(grandchild.activeInHierarchy());
  shown.SetActive(false);
  EXPECT_FALSE(grandchild.activeInHierarchy());
  EXPECT_TRUE(grandchild.activeSelf());

  // A copy placed under a shown parent is shown where its own flags allow.
  grandchild.SetActive(false);
  auto& again = CreateObject("again");
  GameObject& copy = Instantiate(child, &again);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(copy.Find("grandchild")->activeInHierarchy());
  GameObject& hiddenCopy = Instantiate(again, &hidden);
  EXPECT_FALSE(hiddenCopy.FindPath("child")->activeInHierarchy());

  Destroy(again);
  EXPECT_FALSE(copy.activeInHierarchy());
}
