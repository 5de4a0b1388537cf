// The frame loop: scene loads, input, lifecycle passes, fixed steps, timed calls,
// routines, tweens and destruction, in the order written in platform/engine.h.
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core.h"
#include "engine/stores.h"
#include "platform/application.h"
#include "platform/json.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/time.h"

namespace eng {

using A = EngineAccess;

namespace {
// Each thread has its own current engine, and the pointer is null until one is constructed on that
// thread. The calls that find the engine through Engine::current() abort while it is null.
thread_local Engine* t_current = nullptr;
// Frame lengths are floats: a call due after five 0.02 s frames must not slip to the
// sixth because the sum of the frames rounds a hair short of its due time.
constexpr double kDueSlack = 1e-5;
// One clock for the whole process, not a field of an engine: Engine::SetWallClock and
// WallClock::Set both write it, and it stays set when an engine is destroyed. An empty function
// means the system clock.
std::function<WallClock::TimePoint()> g_wallClock;
}  // namespace

// ---------------------------------------------------------------- engine

Engine::Engine(EngineConfig cfg) : impl_(std::make_unique<Impl>()) {
  impl_->cfg = std::move(cfg);
  impl_->self = this;
  // Engines nest: the newest becomes current at the end of this constructor, and the destructor
  // hands the role back to the one remembered here. The remembered pointer is not owned, so the
  // older engine has to outlive this one.
  impl_->previous = t_current;
  impl_->seed = impl_->cfg.seed;
  impl_->rng.seed(impl_->cfg.seed);
  // The in-memory store is there from the start because prefs() dereferences the pointer without a
  // check.
  impl_->prefs = MakeMemoryStore();
  if (!impl_->cfg.dataPath.empty())
    impl_->services.analytics.eventLogPath = impl_->cfg.dataPath + "/events.jsonl";
  t_current = this;
}

Engine::~Engine() {
  // Tear down the scenes while this engine is still current, so components may
  // use the engine from OnDisable/OnDestroy.
  Engine* saved = t_current;
  t_current = this;
  impl_->UnloadActive();
  // Teardown runs component code, which may touch persistentRoots, so the loop walks a copy; its
  // shared pointers also keep every root in memory until the loop is over.
  std::vector<std::shared_ptr<GameObject>> persistent = impl_->persistentRoots;
  for (auto& r : persistent) impl_->DestroyNow(*r);
  impl_->persistentRoots.clear();
  impl_->routines.clear();
  impl_->calls.clear();
  if (impl_->prefs) impl_->prefs->Flush();
  // If this engine was the current one, the engine before it takes over. If another was current
  // when this one was destroyed, that other one stays current.
  t_current = saved == this ? impl_->previous : saved;
}

Engine& Engine::current() {
  if (!t_current) {
    std::fprintf(stderr, "engine used before one was created\n");
    std::abort();
  }
  return *t_current;
}

bool Engine::hasCurrent() { return t_current != nullptr; }

const EngineConfig& Engine::config() const { return impl_->cfg; }

void Engine::SetPrefStore(std::shared_ptr<PrefStore> store) {
  // A null store is replaced with an empty in-memory one, which keeps prefs() valid.
  impl_->prefs = store ? std::move(store) : MakeMemoryStore();
}

PrefStore& Engine::prefs() { return *impl_->prefs; }
void Engine::SetHooks(PlatformHooks hooks) { impl_->hooks = std::move(hooks); }
void Engine::SetWallClock(std::function<std::chrono::system_clock::time_point()> clock) {
  g_wallClock = std::move(clock);
}
void Engine::SetDevelopment(bool dev) { impl_->cfg.development = dev; }

void Engine::Advance(float seconds, float step) {
  if (step <= 0) step = 1.f / 60.f;
  // Rounds up, so the frames cover at least the time asked for: 0.25 s at a step of 0.1 gives 2.5,
  // hence 3 frames. The small subtraction stops a quotient that rounds to just above 10 from
  // becoming 11 frames.
  int frames = static_cast<int>(std::ceil(seconds / step - 1e-4f));
  for (int i = 0; i < frames; ++i) Frame(step);
}

void Engine::Frame(float realDelta) {
  // The caller's current engine is put back on both ways out, so a frame of one engine can be run
  // while another is current.
  Engine* saved = t_current;
  t_current = this;
  auto& I = *impl_;
  // A paused engine skips the whole frame: clocks, frame counter, queued input and pending loads
  // stay as they are until it is resumed.
  if (I.appPaused) {
    t_current = saved;
    return;
  }
  // After a long stall only maxFrameDelta is counted and the rest of the time is dropped. A
  // negative delta becomes 0.
  realDelta = std::clamp(realDelta, 0.f, I.cfg.maxFrameDelta);
  I.udt = realDelta;
  // Only dt is scaled. With a time scale of 0 game time stands still, while realTime, the frame
  // counter and the passes below go on.
  I.dt = realDelta * I.timeScale;
  I.realTime += I.udt;
  I.gameTime += I.dt;
  ++I.frame;

  // 1. Scene loads.
  if (I.pendingLoad) {
    int idx = *I.pendingLoad;
    // Cleared before the load runs, so a LoadScene call made by the new scene's builder or Awake
    // is kept for the next frame and not wiped here.
    I.pendingLoad.reset();
    I.DoLoad(idx);
  }
  if (!I.asyncQueue.empty()) {
    // Only the front operation moves on, one step a frame. Going from two frames left to one sets
    // progress to 0.45, and to none sets 0.9; it then holds there until allowSceneActivation is
    // set. Operations queued behind it wait all that time.
    auto op = I.asyncQueue.front();
    if (op->framesLeft > 0) {
      --op->framesLeft;
      op->progress = 0.9f * (1.f - op->framesLeft / 2.f);
    } else if (op->allowSceneActivation) {
      I.asyncQueue.pop_front();
      for (int i = 0; i < static_cast<int>(I.registry.size()); ++i)
        if (I.registry[i].first == op->scene) {
          I.DoLoad(i);
          break;
        }
      op->progress = 1;
      op->isDone = true;
    }
  }
  // 2. Input.
  I.InputPass();
  // 3. Start.
  I.StartPass();
  // 4. Fixed steps.
  I.fixedAccum += I.dt;
  int steps = 0;
  while (I.fixedAccum >= I.cfg.fixedDeltaTime && steps < I.cfg.maxFixedStepsPerFrame) {
    I.fixedAccum -= I.cfg.fixedDeltaTime;
    ++steps;
    // While this is set, Time::deltaTime() returns the fixed step in place of the frame's dt.
    I.inFixedStep = true;
    I.FixedPass();
    I.physics.AfterFixedStep();
    I.inFixedStep = false;
  }
  // When the cap was reached, at most one step of backlog survives. Otherwise a slow frame would
  // make the following ones run extra steps to catch up, and those would be slow in turn.
  if (steps == I.cfg.maxFixedStepsPerFrame)
    I.fixedAccum = std::min(I.fixedAccum, I.cfg.fixedDeltaTime);
  // 5. Update.
  I.UpdatePass();
  // 6. Timed calls.
  I.TimedCallPass();
  // These calls are timed on realTime, so they come due even while the time scale is 0.
  detail::RunSdkCalls();
  // 7. Routines, then tweens.
  I.RoutinePass(false);
  I.tweens.Advance(I.dt, I.udt);
  // 8. LateUpdate.
  I.LateUpdatePass();
  // 9. End of frame.
  I.RoutinePass(true);
  // 10. Destruction.
  I.DestroyPass();
  t_current = saved;
}

// ---------------------------------------------------------------- scenes

void Engine::Impl::UnloadActive() {
  TreeChanged();
  // A copy, because DestroyNow runs component code that may change the root list; it also holds
  // the objects until the loop ends.
  auto roots = active.roots;
  for (auto& r : roots) DestroyNow(*r);
  active.roots.clear();
  awaitingAwake.clear();
}

void Engine::Impl::DoLoad(int index) {
  // A bad index leaves the running scene untouched, since this test comes before the unload.
  if (index < 0 || index >= static_cast<int>(registry.size())) return;
  UnloadActive();
  // Drop everything that died with the old scene.
  DestroyPass();
  active = LoadedScene{};
  active.name = registry[index].first;
  active.buildIndex = index;
  // Goes up on every load, so two loads of the same scene can be told apart although their build
  // index is equal.
  active.serial = ++sceneSerial;
  // While this count is above zero new components queue in awaitingAwake. Awake therefore runs
  // only once the whole scene is built and can find objects the builder made later.
  ++building;
  // Called through a copy: a builder that registers scenes may make the registry grow or replace
  // its own entry, which would destroy the function while it runs.
  SceneBuilder builder = registry[index].second;
  if (builder) builder();
  --building;
  std::vector<std::weak_ptr<Component>> batch;
  batch.swap(awaitingAwake);
  RunAwake(batch);
}

// Works in two rounds over the same order: first Awake for the batch, then OnEnable. An OnEnable
// can so rely on the others in the batch being awake. Lower ExecutionOrder goes first, and equal
// values keep the order in which they were queued.
void Engine::Impl::RunAwake(std::vector<std::weak_ptr<Component>>& batch) {
  std::vector<Component*> live;
  for (auto& w : batch)
    if (auto c = w.lock()) live.push_back(c.get());
  std::stable_sort(live.begin(), live.end(), [](Component* a, Component* b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
  });
  // Held weakly and locked again before each call, because an Awake or OnEnable may destroy or
  // deactivate components that come later in the batch.
  std::vector<std::weak_ptr<Component>> ordered;
  for (auto* c : live) ordered.push_back(A::self(*c));
  for (auto& w : ordered) {
    auto c = w.lock();
    if (!c || c->destroyed() || !c->gameObject().activeInHierarchy()) continue;
    if (!A::awoken(*c)) {
      // Set before the call, so that code which reaches this component again from inside its own
      // Awake does not send a second one.
      A::awoken(*c) = true;
      c->Awake();
    }
  }
  for (auto& w : ordered) {
    auto c = w.lock();
    if (!c || c->destroyed() || !c->gameObject().activeInHierarchy()) continue;
    if (c->enabled() && !A::enableSent(*c)) {
      A::enableSent(*c) = true;
      c->OnEnable();
    }
    // Disabled components are queued too; StartPass is the one that sorts them out.
    if (!A::started(*c)) awaitingStart.push_back(w);
  }
}

void Engine::Impl::StartPass() {
  // A Start may create components that need starting, so the queue is emptied again within the
  // same frame. The limit of 16 rounds ends a chain in which each Start creates the next; what is
  // left stays queued for the next frame.
  for (int guard = 0; guard < 16 && !awaitingStart.empty(); ++guard) {
    std::vector<std::weak_ptr<Component>> batch;
    batch.swap(awaitingStart);
    std::vector<std::shared_ptr<Component>> live;
    for (auto& w : batch)
      if (auto c = w.lock()) live.push_back(std::move(c));
    std::stable_sort(live.begin(), live.end(),
                     [](auto& a, auto& b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (auto& c : live) {
      if (A::started(*c) || c->destroyed()) continue;
      if (!c->isActiveAndEnabled()) continue;  // starts when it is next enabled
      A::started(*c) = true;
      // The per-pass lists hold only started components, so they must be rebuilt for this one to
      // get its first Update in this frame.
      TreeChanged();
      c->Start();
    }
  }
}

// Gathers components of shown objects whether or not they are enabled, started or marked
// destroyed, so callers have to test for those themselves. The pointers are raw and hold good only
// until something is freed.
void Engine::Impl::CollectLive(std::vector<Component*>& out) {
  out.clear();
  auto add = [&](GameObject& o) {
    for (auto& c : A::components(o)) out.push_back(c.get());
  };
  for (auto& r : active.roots) VisitShown(*r, add);
  for (auto& r : persistentRoots) VisitShown(*r, add);
}

void Engine::Impl::RefreshLists() {
  if (listsVersion == treeVersion) return;
  listsVersion = treeVersion;
  for (auto* v : {&fixedList, &updateList, &lateList, &colliders2, &colliders3}) v->clear();
  auto add = [&](GameObject& o) {
    for (auto& sp : A::components(o)) {
      Component* c = sp.get();
      if (c->destroyed()) continue;
      // The exact type is compared, so classes derived from the colliders are not collected.
      // ShownColliders relies on this for its static casts.
      const std::type_info& t = typeid(*c);
      if (t == typeid(Collider2D)) colliders2.push_back(c);
      if (t == typeid(Collider3D)) colliders3.push_back(c);
      if (!A::started(*c)) continue;  // joins the lists when it starts
      // The mask may have several bits set, which puts one component in several lists.
      unsigned passes = c->FramePasses();
      if (passes & Component::kFixedPass) fixedList.push_back(c);
      if (passes & Component::kUpdatePass) updateList.push_back(c);
      if (passes & Component::kLatePass) lateList.push_back(c);
    }
  };
  for (auto& r : active.roots) VisitShown(*r, add);
  for (auto& r : persistentRoots) VisitShown(*r, add);
}

namespace {
bool Runs(Component* c) {
  return c->enabled() && !c->destroyed() && c->gameObject().activeInHierarchy();
}
}  // namespace

// The two member pointers choose the list and the method: FixedPass walks fixedList and calls
// FixedUpdate. A component started or shown during the walk is picked up by the next pass.
void Engine::Impl::RunPass(std::vector<Component*> Impl::*list, void (Component::*step)()) {
  RefreshLists();
  // A step may change the tree (and so the list): walk a copy.
  scratch = this->*list;
  for (size_t i = 0; i < scratch.size(); ++i)
    if (Runs(scratch[i])) (scratch[i]->*step)();
}

void Engine::Impl::FixedPass() { RunPass(&Impl::fixedList, &Component::FixedUpdate); }
void Engine::Impl::UpdatePass() { RunPass(&Impl::updateList, &Component::Update); }
void Engine::Impl::LateUpdatePass() { RunPass(&Impl::lateList, &Component::LateUpdate); }

// ---------------------------------------------------------------- timed calls

void Engine::Impl::TimedCallPass() {
  // Objects destroyed after a delay.
  if (!delayedDestroys.empty()) {
    // The waiting list is rebuilt from a copy: entries not yet due go back, and those whose object
    // is already gone drop out. Due times are on the game clock, so a time scale of 0 holds them
    // up.
    auto list = delayedDestroys;
    delayedDestroys.clear();
    for (auto& d : list) {
      auto o = d.obj.lock();
      if (!o || o->destroyed()) continue;
      if (d.due <= gameTime + kDueSlack)
        Destroy(*o, 0);
      else
        delayedDestroys.push_back(d);
    }
  }
  if (calls.empty()) return;
  // Calls scheduled while this pass runs wait for the next frame.
  std::uint64_t limit = callSeq;
  // Due calls are gathered before the first one runs, so callbacks can add to the call list
  // without disturbing the walk. The shared pointers keep each call alive meanwhile.
  std::vector<std::shared_ptr<TimedCall>> due;
  for (auto& c : calls) {
    if (c->cancelled || c->seq > limit) continue;
    double now = c->kind == TimeKind::Game ? gameTime : realTime;
    if (c->due <= now + kDueSlack) due.push_back(c);
  }
  // Game and real clocks drift apart, so due times can't be compared directly; how late each call
  // is can. A game call due at 5.00 when it is 5.02 is 0.02 late and runs before a real-time call
  // due at 9.01 when it is 9.02.
  auto lateness = [&](const TimedCall& c) {
    return (c.kind == TimeKind::Game ? gameTime : realTime) - c.due;
  };
  std::stable_sort(due.begin(), due.end(), [&](auto& a, auto& b) {
    double la = lateness(*a), lb = lateness(*b);
    if (la != lb) return la > lb;
    return a->seq < b->seq;
  });
  for (auto& c : due) {
    // Tested again, because a callback that ran just before may have cancelled this one.
    if (c->cancelled) continue;
    c->cancelled = true;  // fired: it leaves the list below
    auto owner = c->owner.lock();
    // A call whose owner has died is used up without running, so its function does not touch a
    // dead component.
    if (!owner || owner->destroyed() || owner->gameObject().destroyed()) continue;
    if (c->fn) c->fn();
  }
  // Also removes calls that are not due yet but whose owner is gone.
  calls.erase(std::remove_if(calls.begin(), calls.end(),
                             [](auto& c) {
                               if (c->cancelled) return true;
                               auto o = c->owner.lock();
                               return !o || o->destroyed();
                             }),
              calls.end());
}

// Only marks the calls, since this may be reached from a callback while TimedCallPass is at work;
// the erase at the end of that pass removes them. The raw pointer is just compared here, not
// followed.
void Engine::Impl::DropCallsOf(const Component* c) {
  for (auto& call : calls)
    if (call->ownerRaw == c) call->cancelled = true;
}

// ---------------------------------------------------------------- routines

void Engine::Impl::Arm(Routine::promise_type& p) {
  p.armedFrame = frame;
  if (p.wait == Routine::WaitKind::GameSeconds) p.until = gameTime + p.seconds;
  if (p.wait == Routine::WaitKind::RealSeconds) p.until = realTime + p.seconds;
}

// A child routine starts at once, within the same call. If it ends without waiting, the loop
// resumes the parent straight away; if it waits, the parent stays in its Child wait and Poll later
// goes down through it.
void Engine::Impl::RunUntilWait(std::coroutine_handle<Routine::promise_type> h) {
  for (;;) {
    h.resume();
    if (h.done()) return;
    auto& p = h.promise();
    Arm(p);
    if (p.wait != Routine::WaitKind::Child) return;
    RunUntilWait(p.child);
    if (!p.child.done()) return;
    p.childRoutine.reset();
    p.child = {};
    p.wait = Routine::WaitKind::None;
  }
}

// Goes down to the innermost child, since only its wait decides. When a child ends, its parent
// goes on in the same pass, so nesting costs no extra frame. Returns true if this routine itself
// was resumed.
bool Engine::Impl::Poll(std::coroutine_handle<Routine::promise_type> h, bool endOfFrame) {
  auto& p = h.promise();
  using W = Routine::WaitKind;
  if (p.wait == W::Child) {
    Poll(p.child, endOfFrame);
    if (!p.child.done()) return false;
    p.childRoutine.reset();
    p.child = {};
    p.wait = W::None;
    RunUntilWait(h);
    return true;
  }
  bool ready = false;
  if (endOfFrame) {
    // The frame it was armed in doesn't matter here: a routine that asks for the end of the frame
    // during Update gets it in that same frame. In the normal pass this kind of wait falls to the
    // default case and is left alone.
    ready = p.wait == W::EndOfFrame;
  } else if (p.armedFrame < frame) {
    switch (p.wait) {
      case W::None:
      case W::NextFrame:
        ready = true;
        break;
      case W::GameSeconds:
        ready = gameTime + kDueSlack >= p.until;
        break;
      case W::RealSeconds:
        ready = realTime + kDueSlack >= p.until;
        break;
      case W::Until:
        // An empty condition counts as met.
        ready = !p.condition || p.condition();
        break;
      default:
        break;
    }
  }
  if (!ready) return false;
  // The old wait is cleared before resuming, because the routine sets its next one while it runs.
  p.wait = W::None;
  p.condition = nullptr;
  RunUntilWait(h);
  return true;
}

void Engine::Impl::RoutinePass(bool endOfFrame) {
  size_t n = routines.size();  // routines started during the pass wait for the next one
  for (size_t i = 0; i < n && i < routines.size(); ++i) {
    // The vector may grow while a routine runs, but each entry is held by a unique_ptr, so this
    // pointer stays good.
    RunningRoutine* r = routines[i].get();
    if (r->stopped || r->routine.done()) continue;
    auto owner = r->owner.lock();
    // Hiding the owner's object ends the routine for good; it does not go on when the object is
    // shown again. Merely disabling the component does not stop it.
    if (!owner || owner->destroyed() || !owner->gameObject().activeInHierarchy()) {
      r->stopped = true;
      continue;
    }
    Poll(r->routine.handle(), endOfFrame);
  }
  routines.erase(std::remove_if(routines.begin(), routines.end(),
                                [](auto& r) { return r->stopped || r->routine.done(); }),
                 routines.end());
}

void Engine::Impl::StopRoutinesOf(const Component* c) {
  // Marked and not erased, because a routine may stop its owner's routines, itself included, while
  // RoutinePass is walking them.
  for (auto& r : routines)
    if (r->ownerRaw == c) r->stopped = true;
}

// ---------------------------------------------------------------- input

void Engine::PointerDown(Vec2 p) { impl_->pointerQueue.push_back({PointerEvent::Type::Down, p}); }
void Engine::PointerMove(Vec2 p) { impl_->pointerQueue.push_back({PointerEvent::Type::Move, p}); }
void Engine::PointerUp(Vec2 p) { impl_->pointerQueue.push_back({PointerEvent::Type::Up, p}); }
void Engine::KeyDown(Key k) { impl_->keyQueue.push_back({k, true}); }
void Engine::KeyUp(Key k) { impl_->keyQueue.push_back({k, false}); }

namespace {
// A graphic takes part in hits by its own flag. A sprite does so only if an enabled pointer
// handler sits on the same object, so plain scenery lets the pointer through to what lies behind.
bool IsRaycastTarget(const GameObject& o, const Component& c) {
  if (auto* g = dynamic_cast<const Graphic*>(&c)) return g->raycastTarget;
  if (dynamic_cast<const SpriteRenderer*>(&c)) {
    for (auto& other : o.components())
      if (other->enabled() && other->HandlesPointer()) return true;
  }
  return false;
}

// Finds the nearest object, starting with the given one and going up, that has an enabled pointer
// handler. A press on a button's label so reaches the button. Null in gives null out.
GameObject* HandlerOf(GameObject* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (!c->destroyed() && c->enabled() && c->HandlesPointer()) return o;
  return nullptr;
}

void SendToHandlers(GameObject& o, const std::function<void(Component&)>& f) {
  // A copy, since a handler may add or remove components. The test in the loop is made anew for
  // each, so once a handler hides the object the rest get nothing.
  auto comps = o.components();
  for (auto& c : comps)
    if (!c->destroyed() && c->enabled() && c->HandlesPointer() && o.activeInHierarchy()) f(*c);
}
}  // namespace

// Walks the draw list from its end, so what is drawn on top is found first. The rectangle is
// tested without its rotation. Each call builds a new draw list.
GameObject* Engine::HitTest(Vec2 p) const {
  auto items = drawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const GameObject* o = it->object;
    if (!o || !it->rect.Contains(p)) continue;
    for (auto& c : o->components())
      if (!c->destroyed() && c->enabled() && IsRaycastTarget(*o, *c))
        return const_cast<GameObject*>(o);
  }
  return nullptr;
}

// The topmost hit decides alone: a panel that is a raycast target and has no handler on itself or
// above gives null and covers the buttons behind it.
GameObject* Engine::ClickTarget(Vec2 p) const { return HandlerOf(HitTest(p)); }

void Engine::Impl::InputPass() {
  keysDown.clear();
  pointerDownThisFrame = false;
  for (auto [k, down] : keyQueue) {
    if (down) {
      // A repeated key-down while the key is held is not a new press. A key pressed and released
      // between two frames still shows in keysDown for one frame, though it is no longer in
      // keysHeld.
      if (!keysHeld.count(k)) keysDown.insert(k);
      keysHeld.insert(k);
    } else {
      keysHeld.erase(k);
    }
  }
  keyQueue.clear();
  // Taken out before the walk, so pointer events posted by a handler wait for the next frame.
  auto events = std::move(pointerQueue);
  pointerQueue.clear();
  for (auto& e : events) {
    Vec2 delta = e.p - pointerPos;
    pointerPos = e.p;
    switch (e.type) {
      case PointerEvent::Type::Down: {
        pointerHeld = true;
        pointerDownThisFrame = true;
        pressPos = e.p;
        dragging = false;
        GameObject* hit = self->HitTest(e.p);
        GameObject* target = HandlerOf(hit);
        // Both are weak, since the objects may be destroyed between press and release. The object
        // hit is kept apart from its handler because drags start from the former and the release
        // goes to the latter.
        pressedHit = hit ? hit->weak_from_this() : std::weak_ptr<GameObject>{};
        pressedTarget = target ? target->weak_from_this() : std::weak_ptr<GameObject>{};
        if (target) SendToHandlers(*target, [&](Component& c) { c.OnPointerDown(e.p); });
        break;
      }
      case PointerEvent::Type::Move: {
        if (!pointerHeld) break;
        // Small movements still count as a click: from (100, 100) to (105, 105) is about 7, to
        // (110, 110) about 14 and a drag. Once set, it lasts until the next press, even if the
        // pointer returns.
        if (Vec2::Distance(e.p, pressPos) > 12.f) dragging = true;
        if (!dragging) break;
        // A drag goes to the object under the press and then to each ancestor, so a container can
        // follow a drag that began on a button inside it. Each object is held by a shared pointer
        // while its handlers run.
        for (auto o = pressedHit.lock(); o && !o->destroyed();) {
          SendToHandlers(*o, [&](Component& c) { c.OnDrag(e.p, delta); });
          GameObject* parent = o->parent();
          o = parent ? parent->shared_from_this() : nullptr;
        }
        break;
      }
      case PointerEvent::Type::Up: {
        pointerHeld = false;
        auto target = pressedTarget.lock();
        pressedTarget.reset();
        pressedHit.reset();
        if (!target || target->destroyed()) break;
        // The release goes to the handler that took the press, wherever the pointer is now. A
        // click follows only without a drag and if the release lands on the same handler.
        SendToHandlers(*target, [&](Component& c) { c.OnPointerUp(e.p); });
        if (!dragging && self->ClickTarget(e.p) == target.get())
          SendToHandlers(*target, [&](Component& c) { c.OnPointerClick(e.p); });
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- destruction

void Engine::Impl::DestroyPass() {
  for (int guard = 0; guard < 8; ++guard) {
    if (destroyObjects.empty() && destroyComponents.empty()) break;
    // The per-pass lists hold raw pointers to what is about to be freed, so they must be rebuilt
    // before their next use.
    TreeChanged();
    auto comps = std::move(destroyComponents);
    destroyComponents.clear();
    for (auto& w : comps) {
      auto c = w.lock();
      if (!c) continue;
      DestroyComponentNow(*c);
      auto& list = A::components(c->gameObject());
      list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    auto objs = std::move(destroyObjects);
    destroyObjects.clear();
    for (auto& w : objs) {
      // This shared pointer keeps the object in memory through DestroyNow and its removal from the
      // parent or root list.
      auto o = w.lock();
      if (!o) continue;
      DestroyNow(*o);
      if (GameObject* p = o->parent()) {
        auto& v = A::children(*p);
        v.erase(std::remove(v.begin(), v.end(), o), v.end());
      } else {
        for (auto* v : {&active.roots, &persistentRoots})
          v->erase(std::remove(v->begin(), v->end(), o), v->end());
      }
    }
  }
}

// ---------------------------------------------------------------- lifecycle of the app

void Engine::SetApplicationPaused(bool paused) {
  Engine* saved = t_current;
  t_current = this;
  if (impl_->appPaused != paused) {
    // Set before the callbacks, so isPaused() already gives the new value inside them. Asking for
    // the state the engine is already in sends nothing.
    impl_->appPaused = paused;
    std::vector<Component*> list;
    impl_->CollectLive(list);
    for (auto* c : list)
      if (!c->destroyed()) c->OnApplicationPause(paused);
    // Flushed after the callbacks, so that values they store are written out too.
    if (paused && impl_->prefs) impl_->prefs->Flush();
  }
  t_current = saved;
}

// ---------------------------------------------------------------- draw list and state

namespace {
struct DrawKey {
  int canvas;
  int sorting;
  size_t seq;
};
}  // namespace

// Items are ordered by canvas, then by sorting order, then by their place in the tree, the last
// being drawn on top. A sprite of sorting order 5 on canvas 0 is thus still below everything on
// canvas 1.
std::vector<DrawItem> Engine::drawList() const {
  std::vector<std::pair<DrawKey, DrawItem>> items;
  size_t seq = 0;
  const Camera* camera = Camera::main();
  std::function<void(const GameObject&, int, bool)> visit = [&](const GameObject& o, int canvas,
                                                                bool world) {
    if (!o.activeSelf() || o.destroyed()) return;
    // An enabled canvas sets the order for its whole subtree, replacing that of a canvas above it.
    // The world flag is only ever switched on going down, so a canvas inside a world-space one
    // stays in the world.
    if (auto* cv = o.GetComponent<Canvas>(); cv && cv->enabled()) {
      canvas = cv->sortingOrder;
      world = world || cv->worldSpace;
    }
    Rect rect = o.worldRect();
    // World rectangles are brought to screen coordinates here, so HitTest can compare them with
    // the pointer directly. Without a main camera they are left as they are.
    if (world && camera) rect = {camera->WorldToScreen(rect.center), rect.size * camera->zoom()};
    float rot = o.rotation();
    for (auto& c : o.components()) {
      if (c->destroyed() || !c->enabled()) continue;
      DrawItem d;
      d.rect = rect;
      d.rotation = rot;
      d.object = &o;
      // Only SpriteRenderer changes this. Images, lights and texts count as 0, so a sprite of
      // order -1 lies below them on the same canvas.
      int sorting = 0;
      if (auto* img = dynamic_cast<const Image*>(c.get())) {
        d.kind = DrawItem::Kind::Sprite;
        d.sprite = img->sprite;
        d.color = img->color;
        d.fillMethod = img->fillMethod;
        d.fill = std::clamp(img->fillAmount, 0.f, 1.f);
      } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
        d.kind = DrawItem::Kind::Sprite;
        d.sprite = sr->sprite;
        d.color = sr->color;
        sorting = sr->sortingOrder;
        if (sr->flipX) d.rect.size.x = -d.rect.size.x;
      } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
        d.kind = DrawItem::Kind::Sprite;
        d.sprite = l->sprite;
        d.color = l->color;
        // Brightness is shown as opacity: at half of kFullIntensity the colour's alpha is halved,
        // and above full it gains nothing more.
        d.color.a *= std::clamp(l->intensity / Light::kFullIntensity, 0.f, 1.f);
      } else if (auto* t = dynamic_cast<const Text*>(c.get())) {
        d.kind = DrawItem::Kind::Text;
        d.text = t->text;
        d.color = t->color;
        d.fontSize = t->fontSize;
        d.bold = t->bold;
        d.align = t->alignment;
        d.outline = t->outline;
        d.outlineColor = t->outlineColor;
      } else {
        continue;
      }
      items.push_back({{canvas, sorting, seq++}, std::move(d)});
    }
    for (auto& ch : o.children()) visit(*ch, canvas, world);
  };
  for (auto& r : impl_->active.roots) visit(*r, 0, false);
  for (auto& r : impl_->persistentRoots) visit(*r, 0, false);
  std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) {
    if (a.first.canvas != b.first.canvas) return a.first.canvas < b.first.canvas;
    if (a.first.sorting != b.first.sorting) return a.first.sorting < b.first.sorting;
    return a.first.seq < b.first.seq;
  });
  std::vector<DrawItem> out;
  out.reserve(items.size());
  for (auto& [k, d] : items) out.push_back(std::move(d));
  return out;
}

// Unlike the draw list, this includes inactive objects and marks them as such. Objects already
// marked destroyed are left out although they are still in memory.
std::string Engine::DumpState() const {
  Json objects = Json::array();
  std::function<Json(const GameObject&)> dump = [&](const GameObject& o) {
    Json j;
    j["name"] = o.name;
    j["active"] = o.activeSelf();
    // Where the object lies on screen, in design coordinates: centre x, y, width, height.
    const Rect r = o.worldRect();
    // To hundredths, so 12.3456 is written as 12.35 and most tiny float differences don't alter
    // the text or the hash made from it.
    auto round2 = [](float v) { return std::round(v * 100.f) / 100.f; };
    j["rect"] = {round2(r.center.x), round2(r.center.y), round2(r.size.x), round2(r.size.y)};
    if (auto* t = o.GetComponent<Text>()) {
      j["text"] = t->text;
      j["fontSize"] = t->fontSize;
    }
    if (auto* img = o.GetComponent<Image>()) {
      if (!img->sprite.empty()) j["sprite"] = img->sprite;
      if (img->fillMethod != FillMethod::None) j["fill"] = img->fillAmount;
    } else if (auto* sr = o.GetComponent<SpriteRenderer>()) {
      if (!sr->sprite.empty()) j["sprite"] = sr->sprite;
    }
    if (o.childCount()) {
      Json ch = Json::array();
      for (auto& c : o.children())
        if (!c->destroyed()) ch.push_back(dump(*c));
      j["children"] = std::move(ch);
    }
    return j;
  };
  for (auto& r : impl_->active.roots)
    if (!r->destroyed()) objects.push_back(dump(*r));
  for (auto& r : impl_->persistentRoots)
    if (!r->destroyed()) objects.push_back(dump(*r));
  Json prefs = Json::object();
  for (auto& [k, v] : impl_->prefs->entries()) {
    if (std::holds_alternative<int>(v))
      prefs[k] = std::get<int>(v);
    else
      prefs[k] = std::get<float>(v);
  }
  Json j;
  j["scene"] = impl_->active.name;
  j["objects"] = std::move(objects);
  j["prefs"] = std::move(prefs);
  return j.dump(1);
}

// Hashes the text of DumpState byte by byte, so it sees only what is written there: two engines
// that differ just in their clocks or random generator give the same value.
std::uint64_t Engine::stateHash() const {
  std::string s = DumpState();
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// ---------------------------------------------------------------- internals for systems

namespace detail {
TweenSystem& Tweens() { return Engine::current().impl().tweens; }
Services& ServicesOf() { return Engine::current().impl().services; }

// Waits in real time, and a negative delay counts as 0. No component owns the call, so unlike a
// timed call it isn't dropped when an object dies; the function must not rely on one being alive.
void SdkLater(float realSeconds, std::function<void()> fn) {
  auto& I = Engine::current().impl();
  I.services.sdkCalls.push_back(
      {I.realTime + std::max(0.f, realSeconds), ++I.services.sdkSeq, std::move(fn)});
}

void RunSdkCalls() {
  auto& I = Engine::current().impl();
  auto& list = I.services.sdkCalls;
  if (list.empty()) return;
  // Calls asked for while these run wait for the next frame.
  std::vector<SdkCall> due;
  for (auto it = list.begin(); it != list.end();) {
    if (it->due <= I.realTime + kDueSlack) {
      due.push_back(std::move(*it));
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  // Earlier due times run first, and calls due at the same moment run in the order they were asked
  // for.
  std::stable_sort(due.begin(), due.end(), [](const SdkCall& a, const SdkCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& c : due)
    if (c.fn) c.fn();
}

void ShownColliders(std::vector<Collider2D*>& c2, std::vector<Collider3D*>& c3) {
  auto& I = Engine::current().impl();
  I.RefreshLists();
  c2.clear();
  c3.clear();
  // The cached list also holds disabled colliders, so their state is read at each call.
  for (Component* c : I.colliders2)
    if (c->enabled() && IsAlive(c) && c->gameObject().activeInHierarchy())
      c2.push_back(static_cast<Collider2D*>(c));
  for (Component* c : I.colliders3)
    if (c->enabled() && IsAlive(c) && c->gameObject().activeInHierarchy())
      c3.push_back(static_cast<Collider3D*>(c));
}
std::vector<GameObject*> AllRootsOf(Engine& e) {
  std::vector<GameObject*> out;
  for (auto& r : e.impl().active.roots)
    if (!r->destroyed()) out.push_back(r.get());
  for (auto& r : e.impl().persistentRoots)
    if (!r->destroyed()) out.push_back(r.get());
  return out;
}
}  // namespace detail

// ---------------------------------------------------------------- scene manager

namespace SceneManager {
void Register(const std::string& name, SceneBuilder builder) {
  auto& reg = EngineAccess::I().registry;
  // A known name gets its new builder in place and so keeps its build index; a new name goes to
  // the end. Indices already handed out stay valid.
  for (auto& [n, b] : reg)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  reg.emplace_back(name, std::move(builder));
}

static int IndexOf(const std::string& name) {
  auto& reg = EngineAccess::I().registry;
  for (int i = 0; i < static_cast<int>(reg.size()); ++i)
    if (reg[i].first == name) return i;
  return -1;
}

void LoadScene(const std::string& name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + name + "' is not registered");
    return;
  }
  // Only noted here: the scene changes at the start of the next frame, and the caller goes on in
  // the old one. If several loads are asked for before that, the last wins.
  EngineAccess::I().pendingLoad = i;
}

void LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  EngineAccess::I().pendingLoad = buildIndex;
}

AsyncOperation LoadSceneAsync(const std::string& name) {
  if (IndexOf(name) < 0) {
    Log::Error("Scene '" + name + "' is not registered");
    // An unknown name gives an operation with no state behind it, and nothing is queued.
    return {};
  }
  auto s = std::make_shared<AsyncOperation::State>();
  s->scene = name;
  // The queue and the returned operation share one state, which is how the caller sees progress
  // and can hold back the activation.
  EngineAccess::I().asyncQueue.push_back(s);
  return AsyncOperation(s);
}

AsyncOperation LoadSceneAsync(int buildIndex) { return LoadSceneAsync(SceneNameAt(buildIndex)); }

SceneInfo activeScene() {
  auto& I = EngineAccess::I();
  return {I.active.name, I.active.buildIndex};
}

int sceneCountInBuildSettings() { return static_cast<int>(EngineAccess::I().registry.size()); }

std::string SceneNameAt(int buildIndex) {
  auto& reg = EngineAccess::I().registry;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(reg.size())) return "";
  return reg[buildIndex].first;
}

bool Exists(const std::string& name) { return IndexOf(name) >= 0; }
}  // namespace SceneManager

// ---------------------------------------------------------------- time

namespace Time {
float deltaTime() {
  auto& I = EngineAccess::I();
  return I.inFixedStep ? I.cfg.fixedDeltaTime : I.dt;
}
float unscaledDeltaTime() { return EngineAccess::I().udt; }
double time() { return EngineAccess::I().gameTime; }
double unscaledTime() { return EngineAccess::I().realTime; }
float timeScale() { return EngineAccess::I().timeScale; }
// Negative values and NaN become 0, so game time can't run backwards. The current frame keeps its
// dt; the new scale counts from the next one.
void SetTimeScale(float speed) { EngineAccess::I().timeScale = speed > 0 ? speed : 0.f; }
float fixedDeltaTime() { return EngineAccess::I().cfg.fixedDeltaTime; }
long frameCount() { return EngineAccess::I().frame; }
}  // namespace Time

namespace WallClock {
TimePoint now() { return g_wallClock ? g_wallClock() : std::chrono::system_clock::now(); }
void Set(std::function<TimePoint()> clock) { g_wallClock = std::move(clock); }
}  // namespace WallClock

// ---------------------------------------------------------------- input queries

Key KeyFromName(std::string_view name) {
  static const std::map<std::string, Key> names = {{"escape", Key::Escape},
                                                   {"return", Key::Return},
                                                   {"enter", Key::Return},
                                                   {"space", Key::Space},
                                                   {"backspace", Key::Backspace},
                                                   {"c", Key::C},
                                                   {"f11", Key::F11},
                                                   {"left", Key::Left},
                                                   {"right", Key::Right},
                                                   {"up", Key::Up},
                                                   {"down", Key::Down},
                                                   {"a", Key::A},
                                                   {"d", Key::D},
                                                   {"s", Key::S},
                                                   {"w", Key::W}};
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  auto it = names.find(lower);
  return it == names.end() ? Key::Unknown : it->second;
}

// The names match those KeyFromName knows, in other letter case, so a key written with one is read
// back by the other. Both keys of the map that mean Return come back as "Return".
std::string KeyName(Key k) {
  switch (k) {
    case Key::Escape:
      return "Escape";
    case Key::Return:
      return "Return";
    case Key::Space:
      return "Space";
    case Key::Backspace:
      return "Backspace";
    case Key::C:
      return "C";
    case Key::F11:
      return "F11";
    case Key::Left:
      return "Left";
    case Key::Right:
      return "Right";
    case Key::Up:
      return "Up";
    case Key::Down:
      return "Down";
    case Key::A:
      return "A";
    case Key::D:
      return "D";
    case Key::S:
      return "S";
    case Key::W:
      return "W";
    default:
      return "Unknown";
  }
}

namespace Input {
bool GetKeyDown(Key k) { return EngineAccess::I().keysDown.count(k) > 0; }
bool GetKey(Key k) { return EngineAccess::I().keysHeld.count(k) > 0; }
bool GetMouseButtonDown(int button) {
  // Only button 0 is tracked, so any other number gives false.
  return button == 0 && EngineAccess::I().pointerDownThisFrame;
}
bool GetMouseButton(int button) { return button == 0 && EngineAccess::I().pointerHeld; }
Vec2 mousePosition() { return EngineAccess::I().pointerPos; }
}  // namespace Input

// ---------------------------------------------------------------- application and log

namespace Application {
void OpenURL(const std::string& url) {
  auto& I = EngineAccess::I();
  Log::Info("Open URL: " + url);
  if (I.hooks.openUrl) I.hooks.openUrl(url);
}
void Quit() {
  auto& I = EngineAccess::I();
  // The engine itself goes on running frames; whoever drives it has to read the flag or act in the
  // hook.
  I.quitRequested = true;
  if (I.hooks.quit) I.hooks.quit();
}
bool quitRequested() { return EngineAccess::I().quitRequested; }
std::string persistentDataPath() { return EngineAccess::I().cfg.dataPath; }
bool isDevelopment() {
#ifdef COOK_DEV_BUILD
  return true;
#else
  // Tested first because EngineAccess::I() aborts when there is no engine.
  return Engine::hasCurrent() && EngineAccess::I().cfg.development;
#endif
}
bool isPaused() { return EngineAccess::I().appPaused; }
}  // namespace Application

namespace {
void Emit(LogLevel level, const std::string& line) {
  // Logging must work before an engine exists and after the last is gone, so the line then goes
  // straight to stderr.
  if (!Engine::hasCurrent()) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  auto& I = EngineAccess::I();
  I.logLines.push_back(line);
  if (I.logLines.size() > 2000) I.logLines.erase(I.logLines.begin(), I.logLines.begin() + 1000);
  // A log hook replaces the output to stderr; without one, Info lines are only kept in the list.
  if (I.hooks.log)
    I.hooks.log(level, line);
  else if (level != LogLevel::Info)
    std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

namespace Log {
void Info(const std::string& line) { Emit(LogLevel::Info, line); }
void Warning(const std::string& line) { Emit(LogLevel::Warning, line); }
void Error(const std::string& line) { Emit(LogLevel::Error, line); }
const std::vector<std::string>& recent() { return EngineAccess::I().logLines; }
}  // namespace Log

// ---------------------------------------------------------------- random

namespace Random {
void Seed(std::uint64_t s) {
  auto& I = EngineAccess::I();
  I.seed = s;
  I.rng.seed(s);
}
std::uint64_t seed() { return EngineAccess::I().seed; }
int Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns the lower bound without drawing a number, so the random
  // sequence does not move on.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the span may not fit an int: from -2000000000 to 2000000000 it is
  // 4000000000. For Range(3, 7) it is 4, and a draw of 10 leaves 2 and returns 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(EngineAccess::I().rng() % span));
}
float value() {
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them to below 1.
  // Narrowing to float can round the highest of them up to 1.
  return static_cast<float>(static_cast<double>(EngineAccess::I().rng() >> 11) * 0x1.0p-53);
}
float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * value();
}
}  // namespace Random

}  // namespace eng
