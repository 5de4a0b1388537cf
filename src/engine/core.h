// The engine's core state (engine.cpp, object.cpp): loaded scenes, lifecycle queues,
// clocks, timed calls, routines, input and destruction. Internal to src/engine.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/internal.h"
#include "platform/engine.h"

namespace eng {

struct TimedCall {
  std::weak_ptr<Component> owner;
  const Component* ownerRaw = nullptr;
  std::string name;
  double due = 0;
  std::uint64_t seq = 0;
  std::function<void()> fn;
  TimeKind kind = TimeKind::Game;
  bool cancelled = false;
};

struct RunningRoutine {
  RoutineId id = 0;
  std::weak_ptr<Component> owner;
  const Component* ownerRaw = nullptr;
  Routine routine;
  bool stopped = false;
};

struct PointerEvent {
  enum class Type { Down, Move, Up } type;
  Vec2 p;
};

struct LoadedScene {
  std::string name;
  int buildIndex = -1;
  int serial = 0;
  std::vector<std::shared_ptr<GameObject>> roots;
};

struct Engine::Impl {
  EngineConfig cfg;
  Engine* self = nullptr;
  Engine* previous = nullptr;  // the engine that was current before this one

  // Scenes
  std::vector<std::pair<std::string, SceneBuilder>> registry;
  LoadedScene active;
  std::vector<std::shared_ptr<GameObject>> persistentRoots;
  std::optional<int> pendingLoad;
  std::deque<std::shared_ptr<AsyncOperation::State>> asyncQueue;
  int sceneSerial = 0;
  int building = 0;  // > 0 while a scene builder or a copy runs: creation waits
  std::vector<std::weak_ptr<Component>> awaitingAwake;
  std::vector<std::weak_ptr<Component>> awaitingStart;

  // Time
  double gameTime = 0, realTime = 0;
  float dt = 0, udt = 0, timeScale = 1, fixedAccum = 0;
  bool inFixedStep = false;
  long frame = 0;
  bool appPaused = false;

  // Timed calls and routines
  std::vector<std::shared_ptr<TimedCall>> calls;
  std::uint64_t callSeq = 0;
  std::vector<std::unique_ptr<RunningRoutine>> routines;
  RoutineId nextRoutine = 1;
  struct DelayedDestroy {
    std::weak_ptr<GameObject> obj;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys;

  // Input
  std::vector<PointerEvent> pointerQueue;
  std::vector<std::pair<Key, bool>> keyQueue;
  std::set<Key> keysHeld, keysDown;
  bool pointerHeld = false, pointerDownThisFrame = false;
  Vec2 pointerPos;
  Vec2 pressPos;
  std::weak_ptr<GameObject> pressedTarget;  // the handler that took the press
  std::weak_ptr<GameObject> pressedHit;     // the object under the press
  bool dragging = false;

  // Destruction at the frame boundary
  std::vector<std::weak_ptr<GameObject>> destroyObjects;
  std::vector<std::weak_ptr<Component>> destroyComponents;

  // Services
  std::shared_ptr<PrefStore> prefs;
  PlatformHooks hooks;
  std::mt19937_64 rng;
  std::uint64_t seed = 1;
  std::vector<std::string> logLines;
  bool quitRequested = false;
  detail::TweenSystem tweens;
  detail::PhysicsSystem physics;
  detail::Services services;

  // The per-pass lists: components of shown objects in tree order (active scene first,
  // then the kept roots). Every change of the tree, of activation or of a component's
  // start bumps treeVersion; the lists are rebuilt before the next pass that needs them.
  // Components never leave memory while a pass runs (only destruction and loads free
  // them, and both bump the version), so a pass can walk a copy of its list.
  std::uint64_t treeVersion = 1, listsVersion = 0;
  std::vector<Component*> fixedList, updateList, lateList;
  std::vector<Component*> colliders2, colliders3;  // enabled or not, started or not
  void TreeChanged() { ++treeVersion; }
  void RefreshLists();

  // Scratch lists reused every frame
  std::vector<Component*> scratch;

  // --- operations (engine.cpp) ---
  void DoLoad(int index);
  void UnloadActive();
  void RunAwake(std::vector<std::weak_ptr<Component>>& batch);
  void StartPass();
  void CollectLive(std::vector<Component*>& out);
  // Runs one per-frame step over its list.
  void RunPass(std::vector<Component*> Impl::*list, void (Component::*step)());
  void FixedPass();
  void UpdatePass();
  void LateUpdatePass();
  void TimedCallPass();
  void RoutinePass(bool endOfFrame);
  void InputPass();
  void DestroyPass();
  void StopRoutinesOf(const Component* c);
  void DropCallsOf(const Component* c);
  // Runs a routine from where it stands until it waits or finishes.
  void RunUntilWait(std::coroutine_handle<Routine::promise_type> h);
  void Arm(Routine::promise_type& p);
  bool Poll(std::coroutine_handle<Routine::promise_type> h, bool endOfFrame);

  // --- lifecycle helpers (object.cpp) ---
  // Sends Awake/OnEnable to the components of an object tree that just became active.
  void Activate(GameObject& root);
  // Sends OnDisable and stops routines for a tree that just became inactive.
  void Deactivate(GameObject& root);
  void DestroyNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
};

struct EngineAccess {
  static Engine::Impl& I() { return Engine::current().impl(); }
  static bool& awoken(Component& c) { return c.awoken_; }
  static bool& started(Component& c) { return c.started_; }
  static bool& enableSent(Component& c) { return c.enableSent_; }
  static bool& destroyed(Component& c) { return c.destroyed_; }
  static GameObject*& owner(Component& c) { return c.owner_; }
  static std::weak_ptr<Component>& self(Component& c) { return c.self_; }
  static bool& destroyed(GameObject& o) { return o.destroyed_; }
  static bool& persistent(GameObject& o) { return o.persistent_; }
  static bool& isRoot(GameObject& o) { return o.isRoot_; }
  static bool& activeSelf(GameObject& o) { return o.activeSelf_; }
  static GameObject*& parent(GameObject& o) { return o.parent_; }
  static std::vector<std::shared_ptr<GameObject>>& children(GameObject& o) { return o.children_; }
  static void RefreshActive(GameObject& o) { o.RefreshActive(); }
  static std::vector<std::shared_ptr<Component>>& components(GameObject& o) {
    return o.components_;
  }
};

// Depth-first visit of a tree (pre-order).
template <class F>
void VisitTree(GameObject& o, F&& f) {
  f(o);
  for (auto& ch : o.children()) VisitTree(*ch, f);
}

// Depth-first visit (pre-order) of the objects of a tree that are active and alive,
// skipping the subtrees below inactive or destroyed objects.
template <class F>
void VisitShown(GameObject& o, F&& f) {
  if (!o.activeSelf() || o.destroyed()) return;
  f(o);
  for (auto& ch : o.children()) VisitShown(*ch, f);
}

}  // namespace eng
