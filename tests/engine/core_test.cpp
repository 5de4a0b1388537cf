// The engine's core semantics: lifecycle, timed calls, routines, scenes, copies.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Records its lifecycle calls into a shared log.
class Probe : public Behaviour<Probe> {
 public:
  // Not owned, and null means the probe stays silent. Calls made before it is set leave no trace,
  // and whatever it points to must outlive the component, because OnDisable and OnDestroy write to
  // it too.
  std::vector<std::string>* log = nullptr;
  std::string id = "p";
  int order = 0;
  int updates = 0;
  void Say(const std::string& what) {
    if (log) log->push_back(id + "." + what);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }
  // Lower numbers go first: a probe at -5 wakes before one at 10, even when it was created after
  // it and sits deeper in the tree.
  int ExecutionOrder() const override { return order; }
};

// Holds references into its own subtree and outside it.
class Wiring : public Behaviour<Wiring> {
 public:
  Handle<GameObject> child;
  Handle<Probe> childProbe;
  Handle<GameObject> outside;
};

// Has no lifecycle steps of its own. It is an owner for timed calls and routines, with places for
// them to record what ran.
class Counter : public Behaviour<Counter> {
 public:
  int fired = 0;
  std::vector<std::string> order;
};

// The routine keeps a reference to the counter, not a copy, so the counter must outlive it. It
// adds one entry before each wait and one at the end, so the length of the list tells how far it
// has got.
Routine Steps(Counter& c) {
  c.order.push_back("begin");
  co_await WaitForSeconds(1.f);
  c.order.push_back("after 1s");
  co_await NextFrame();
  c.order.push_back("next frame");
}

}  // namespace

TEST(EngineLifecycle, SceneObjectsAwakeAfterBuildThenStartBeforeFirstUpdate) {
  std::vector<std::string> log;  // outlives the engine, which logs into it as it shuts down
  Engine e;
  SceneManager::Register("A", [&] {
    auto& o = CreateObject("root");
    auto& late = o.AddComponent<Probe>();
    late.id = "late";
    late.order = 10;
    late.log = &log;
    auto& early = o.AddChild("child").AddComponent<Probe>();
    early.id = "early";
    early.order = -5;
    early.log = &log;  // wired after AddComponent: Awake must not have run yet
    auto& hidden = o.AddChild("hidden");
    // Switched off before the probe is added, so the probe gets no Awake while the scene is being
    // built.
    hidden.SetActive(false);
    auto& h = hidden.AddComponent<Probe>();
    h.id = "hidden";
    h.log = &log;
  });
  // This only asks for the scene; the builder's objects get their lifecycle calls in the frame
  // that follows.
  SceneManager::LoadScene("A");
  e.Frame(kFrame);
  // The whole batch is created (by execution order) before any of it is enabled.
  EXPECT_EQ(log, (std::vector<std::string>{"early.Awake", "late.Awake", "early.OnEnable",
                                           "late.OnEnable", "early.Start", "late.Start"}));
  log.clear();
  // Awake and OnEnable run inside SetActive, on the first activation, while Start waits for the
  // next frame. The path lookup is needed here because a lookup by name skips inactive objects.
  FindByPath("root/hidden")->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
  e.Frame(kFrame);
  EXPECT_EQ(log.back(), "hidden.Start");
}

TEST(EngineLifecycle, DestroyTakesEffectAtFrameBoundaryAndHandlesReadAbsent) {
  std::vector<std::string> log;  // outlives the engine, which logs into it as it shuts down
  Engine e;
  auto& o = CreateObject("o");
  auto& p = o.AddComponent<Probe>();
  p.log = &log;
  Handle<Probe> h = p.handle<Probe>();
  Handle<GameObject> ho = o.handle();
  e.Frame(kFrame);
  // Drops the startup entries, so the log then holds only what the destruction adds.
  log.clear();
  Destroy(o);
  EXPECT_FALSE(h);  // absent at once
  EXPECT_FALSE(ho);
  EXPECT_TRUE(log.empty());  // but the component hears of it at the frame boundary
  e.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(FindObject("o"), nullptr);
}

TEST(EngineTimedCalls, FrozenAtGameSpeedZeroAndFireAfterResume) {
  Engine e;
  auto& c = CreateObject("o").AddComponent<Counter>();
  c.Invoke("Tick", 1.f, [&] { ++c.fired; });
  c.Invoke(
      "Real", 1.f, [&] { c.order.push_back("real"); }, TimeKind::Real);
  Time::SetTimeScale(0);
  e.Advance(3.f);
  EXPECT_EQ(c.fired, 0);
  EXPECT_EQ(c.order, std::vector<std::string>{"real"});  // real time is never scaled
  Time::SetTimeScale(1);
  // The frozen three seconds count for nothing. After 0.5 s at normal speed half of the one-second
  // delay is left, and the next 0.6 s brings the total to 1.1 s, which fires the call.
  e.Advance(0.5f);
  EXPECT_EQ(c.fired, 0);
  e.Advance(0.6f);
  EXPECT_EQ(c.fired, 1);
}

TEST(EngineTimedCalls, CancelByNameCancelsEveryPendingCallOfThatName) {
  Engine e;
  auto& c = CreateObject("o").AddComponent<Counter>();
  auto& other = CreateObject("p").AddComponent<Counter>();
  c.Invoke("A", 0.5f, [&] { c.order.push_back("A1"); });
  c.Invoke("A", 0.7f, [&] { c.order.push_back("A2"); });
  c.Invoke("B", 0.6f, [&] { c.order.push_back("B"); });
  other.Invoke("A", 0.5f, [&] { other.order.push_back("A"); });
  EXPECT_TRUE(c.IsInvoking("A"));
  // Takes out both waiting calls named "A" of this component. Names are kept per component, so the
  // call of the same name on the other one is not touched.
  c.CancelInvoke("A");
  EXPECT_FALSE(c.IsInvoking("A"));
  e.Advance(1.f);
  EXPECT_EQ(c.order, std::vector<std::string>{"B"});
  EXPECT_EQ(other.order, std::vector<std::string>{"A"});  // another component's call stands
}

TEST(EngineTimedCalls, CatchUpFrameRunsInDueOrderAndSkipsCancelled) {
  Engine e;
  auto& c = CreateObject("o").AddComponent<Counter>();
  // Asked for first but due last. Calls run by due time and not by the order of asking, which
  // gives "Early" the chance to cancel this one.
  c.Invoke("Late", 0.03f, [&] { c.order.push_back("late"); });
  c.Invoke("Early", 0.01f, [&] {
    c.order.push_back("early");
    c.CancelInvoke("Late");  // due in the same frame, but cancelled first
  });
  c.Invoke("Tie1", 0.02f, [&] { c.order.push_back("tie1"); });
  c.Invoke("Tie2", 0.02f, [&] { c.order.push_back("tie2"); });
  // Advance might split the time into several frames; a single Frame puts all four due times
  // (0.01, 0.02, 0.02 and 0.03 s) inside one step. The two calls due at 0.02 s run in the order
  // they were made.
  e.Frame(0.05f);  // one long frame: everything is due at once
  EXPECT_EQ(c.order, (std::vector<std::string>{"early", "tie1", "tie2"}));
}

TEST(EngineTimedCalls, KeepFiringWhileHiddenAndDieWithTheOwner) {
  Engine e;
  auto& o = CreateObject("o");
  auto& c = o.AddComponent<Counter>();
  c.Invoke("Hidden", 0.1f, [&] { ++c.fired; });
  // Hiding the owner does not stop its timed calls, whereas it does stop its routines.
  o.SetActive(false);
  e.Advance(0.2f);
  EXPECT_EQ(c.fired, 1);
  int dead = 0;
  auto& o2 = CreateObject("o2");
  o2.AddComponent<Counter>().Invoke("X", 0.1f, [&] { ++dead; });
  // The owner goes before the 0.1 s are up, and its waiting call goes with it.
  Destroy(o2);
  e.Advance(0.3f);
  EXPECT_EQ(dead, 0);
}

TEST(EngineRoutines, WaitGameSecondsAndNextFrameAndStopOnDeactivation) {
  Engine e;
  auto& o = CreateObject("o");
  auto& c = o.AddComponent<Counter>();
  c.StartCoroutine(Steps(c));
  EXPECT_EQ(c.order, std::vector<std::string>{"begin"});  // runs up to its first wait at once
  Time::SetTimeScale(0);
  e.Advance(2.f);
  EXPECT_EQ(c.order.size(), 1u);  // game-second waits freeze at speed 0
  Time::SetTimeScale(1);
  // Measures from the moment the speed is restored, so the frozen two seconds are left out and the
  // full one-second wait must still pass.
  double resumedAt = Time::time();
  while (c.order.size() < 2) e.Frame(kFrame);
  // The small tolerance allows for rounding when many frame steps are added up.
  EXPECT_GE(Time::time() - resumedAt, 1.0 - 1e-6);
  // The wait for the next frame does not end in the same frame as the wait before it, so the third
  // entry is not there yet.
  EXPECT_EQ(c.order.size(), 2u);
  e.Frame(kFrame);
  EXPECT_EQ(c.order.back(), "next frame");

  c.order.clear();
  c.StartCoroutine(Steps(c));
  // Switching off ends the routine for good: switching on again neither resumes nor restarts it,
  // though two seconds would be enough for all its steps.
  o.SetActive(false);
  o.SetActive(true);
  e.Advance(2.f);
  EXPECT_EQ(c.order, std::vector<std::string>{"begin"});  // deactivation stopped it
}

TEST(EngineRoutines, NestedRoutineRunsToItsEnd) {
  Engine e;
  auto& c = CreateObject("o").AddComponent<Counter>();
  // The counter is passed as a parameter because a coroutine keeps its parameters in its own
  // frame, while a lambda's captures stay in the lambda object and die with it.
  auto outer = [](Counter& k) -> Routine {
    // Awaiting another routine runs it through all its own waits before the outer one goes on.
    // That takes one second and a frame, which the 1.2 s below covers.
    co_await Steps(k);
    k.order.push_back("outer done");
  };
  c.StartCoroutine(outer(c));
  e.Advance(1.2f);
  EXPECT_EQ(c.order, (std::vector<std::string>{"begin", "after 1s", "next frame", "outer done"}));
}

TEST(EngineScenes, SyncLoadAppliesAtFrameBoundaryAndPersistentObjectsKeepTheirCalls) {
  Engine e;
  int fired = 0;
  std::string seenDuringHandler;
  SceneManager::Register("First", [&] {
    auto& keeper = CreateObject("Keeper");
    keeper.AddComponent<Counter>();
    keeper.DontDestroyOnLoad();
    CreateObject("Local").AddComponent<Counter>();
  });
  SceneManager::Register("Second", [] { CreateObject("SecondRoot"); });
  SceneManager::LoadScene("First");
  e.Frame(kFrame);
  // The plain pointer can be used across the scene change because its object is marked to persist.
  auto* keeper = FindObject("Keeper")->GetComponent<Counter>();
  // Still waiting when the scene changes on the next frame, so it fires only if the change leaves
  // the calls of persistent objects alone.
  keeper->Invoke("Later", 0.5f, [&] { ++fired; });
  SceneManager::LoadScene("Second");
  seenDuringHandler = SceneManager::activeScene().name;  // the asker finishes on the old scene
  EXPECT_EQ(seenDuringHandler, "First");
  EXPECT_NE(FindObject("Local"), nullptr);
  e.Frame(kFrame);
  EXPECT_EQ(SceneManager::activeScene().name, "Second");
  // "Second" was registered second, and indexes count from 0.
  EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
  EXPECT_EQ(FindObject("Local"), nullptr);
  EXPECT_NE(FindObject("Keeper"), nullptr);
  e.Advance(0.6f);
  EXPECT_EQ(fired, 1);
}

TEST(EngineScenes, AsyncLoadsKeepTheOldSceneUntilActivationAndCompleteInOrder) {
  Engine e;
  SceneManager::Register("A", [] { CreateObject("InA"); });
  SceneManager::Register("B", [] { CreateObject("InB"); });
  SceneManager::Register("C", [] { CreateObject("InC"); });
  SceneManager::LoadScene("A");
  e.Frame(kFrame);
  auto b = SceneManager::LoadSceneAsync("B");
  // Holds B at the point just before it takes over. C is free to activate but was asked for later,
  // so it has to wait behind B.
  b.SetAllowSceneActivation(false);
  auto c = SceneManager::LoadSceneAsync("C");
  e.Advance(0.5f);
  EXPECT_EQ(SceneManager::activeScene().name, "A");
  // Progress stops at 0.9 while activation is held back. Code that waits for 1 or for isDone
  // before allowing activation would therefore wait forever.
  EXPECT_NEAR(b.progress(), 0.9f, 1e-6);
  EXPECT_FALSE(c.isDone());
  b.SetAllowSceneActivation(true);
  e.Frame(kFrame);
  EXPECT_TRUE(b.isDone());
  EXPECT_EQ(SceneManager::activeScene().name, "B");
  e.Advance(0.2f);
  EXPECT_TRUE(c.isDone());
  EXPECT_EQ(SceneManager::activeScene().name, "C");
}

TEST(EngineObjects, CopyDeepCopiesFieldsAndRepointsInternalReferences) {
  Engine e;
  auto& outside = CreateObject("Outside");
  auto& card = CreateObject("Card");
  auto& icon = card.AddChild("Icon");
  auto& probe = icon.AddComponent<Probe>();
  probe.id = "icon";
  auto& w = card.AddComponent<Wiring>();
  w.child = icon.handle();
  w.childProbe = probe.handle<Probe>();
  w.outside = outside.handle();
  probe.updates = 7;  // a current field value, copied as it stands

  auto& copy = Instantiate(card);
  auto* cw = copy.GetComponent<Wiring>();
  ASSERT_NE(cw, nullptr);
  GameObject* copyIcon = copy.Find("Icon");
  ASSERT_NE(copyIcon, nullptr);
  EXPECT_NE(copyIcon, &icon);
  // A handle that pointed inside the copied tree now points to the matching object in the copy, so
  // the copy does not reach back into the original.
  EXPECT_EQ(cw->child.get(), copyIcon);
  EXPECT_EQ(cw->childProbe.get(), copyIcon->GetComponent<Probe>());
  EXPECT_EQ(cw->childProbe->updates, 7);
  EXPECT_EQ(cw->outside.get(), &outside);  // references outside the copied tree stand
  EXPECT_EQ(w.child.get(), &icon);         // the original is untouched
}

TEST(EngineObjects, HierarchyLookupsAndActiveState) {
  Engine e;
  auto& root = CreateObject("Canvas");
  auto& panel = root.AddChild("Panel");
  auto& button = panel.AddChild("Button");
  panel.AddChild("Label");
  EXPECT_EQ(FindByPath("Canvas/Panel/Button"), &button);
  EXPECT_EQ(FindByPath("Canvas/Nope"), nullptr);
  EXPECT_EQ(panel.GetChild(1)->name, "Label");
  // An index past the end gives null.
  EXPECT_EQ(panel.GetChild(9), nullptr);
  EXPECT_EQ(button.path(), "Canvas/Panel/Button");
  root.SetActive(false);
  // The object's own flag is unchanged when a parent is switched off; only the effective state
  // follows the parents.
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_EQ(FindObject("Button"), nullptr);  // lookups by name see active objects only
  EXPECT_EQ(FindByPath("Canvas/Panel/Button"), &button);
  // An index past the end means the last place. With two children, 5 puts the button at index 1,
  // after the label.
  button.SetSiblingIndex(5);
  EXPECT_EQ(panel.GetChild(1), &button);
}

TEST(EngineInput, TapReachesTopmostShownButtonOnly) {
  Engine e;
  auto& back = CreateObject("Back");
  // Rectangles are centred on their position, so this one reaches 100 units each way and the cover
  // only 50. A tap at {0, 0} lies in both, and one at {80, 80} only in the button.
  back.transform.size = {200, 200};
  back.AddComponent<Image>();
  auto& backButton = back.AddComponent<Button>();
  int backClicks = 0;
  backButton.onClick.AddListener([&] { ++backClicks; });
  // Created after the button's object, so it lies on top. It has no button of its own, yet its
  // image is enough to stop the tap.
  auto& cover = CreateObject("Cover");
  cover.transform.size = {100, 100};
  cover.AddComponent<Image>();  // a panel that blocks what is under it
  e.Frame(kFrame);
  e.PointerDown({0, 0});
  e.PointerUp({0, 0});
  e.Frame(kFrame);
  EXPECT_EQ(backClicks, 0);
  e.PointerDown({80, 80});  // outside the cover, inside the button
  e.PointerUp({80, 80});
  e.Frame(kFrame);
  EXPECT_EQ(backClicks, 1);
  cover.SetActive(false);
  e.PointerDown({0, 0});
  e.PointerUp({0, 0});
  e.Frame(kFrame);
  EXPECT_EQ(backClicks, 2);
}

TEST(EngineTimedCalls, PeriodicCallKeepsItsPeriodAtTheFixedStep) {
  // A 0.1 s tick that re-arms itself fires every five 0.02 s frames, not every six.
  Engine e;
  struct Ticker : Behaviour<Ticker> {
    int n = 0;
    void Tick() {
      ++n;
      // Makes the next call from inside the current one, so any lateness in firing would add up
      // over the ticks.
      Invoke("Tick", 0.1f, [this] { Tick(); });
    }
  };
  auto& t = CreateObject("o").AddComponent<Ticker>();
  t.Invoke("Tick", 0.1f, [&t] { t.Tick(); });
  // 500 frames of 0.02 s make 10 s, which is 100 ticks of 0.1 s. Firing one frame late each time
  // would leave only 83.
  for (int i = 0; i < 500; ++i) e.Frame(0.02f);
  EXPECT_EQ(t.n, 100);
}
