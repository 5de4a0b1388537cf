// Scene objects and components: hierarchy, activation and the lifecycle calls.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core.h"

namespace eng {

using A = EngineAccess;

// Gives the bare type name: "N3eng5TimerE" becomes "eng::Timer" and then "Timer". A name that
// cannot be demangled is used as it is. The demangler allocates its result with malloc, hence the
// free.
std::string Demangle(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string s = (status == 0 && out) ? out : mangled;
  std::free(out);
  auto colon = s.rfind("::");
  if (colon != std::string::npos) s = s.substr(colon + 2);
  return s;
}

bool IsAlive(const GameObject* obj) { return obj && !obj->destroyed(); }
bool IsAlive(const Component* comp) {
  // A component is already dead when its object is marked destroyed, even before its own flag is
  // set.
  return comp && !comp->destroyed() && !comp->gameObject().destroyed();
}

// ---------------------------------------------------------------- handles and copies

namespace {
// Set only while Instantiate is copying; it then collects the handles inside the clones so that
// they can be remapped. Otherwise it is null and registration does nothing.
thread_local std::vector<HandleBase*>* t_copiedHandles = nullptr;
}

void HandleBase::RegisterCopy(HandleBase* h) {
  if (t_copiedHandles) t_copiedHandles->push_back(h);
}
// A handle that goes away during the copying must leave the list, or Instantiate would call Remap
// through a dangling pointer.
void HandleBase::UnregisterCopy(HandleBase* h) {
  if (!t_copiedHandles) return;
  auto& v = *t_copiedHandles;
  v.erase(std::remove(v.begin(), v.end(), h), v.end());
}

// ---------------------------------------------------------------- components

Component::~Component() = default;

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // On a hidden or destroyed object only the flag changes and no lifecycle call is made.
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
  auto& I = A::I();
  if (on) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Awake may have switched the component off again, so enabled_ is read anew. enableSent_ pairs
    // the calls: OnDisable is sent only after an OnEnable.
    if (!enableSent_ && enabled_) {
      enableSent_ = true;
      OnEnable();
    }
    if (!started_) I.awaitingStart.push_back(self_);
  } else if (enableSent_) {
    enableSent_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// Only marks and queues the component. IsAlive is false from here on, and a second call does
// nothing.
void Component::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  A::I().destroyComponents.push_back(self_);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn,
                       TimeKind kind) {
  auto& I = A::I();
  auto call = std::make_shared<TimedCall>();
  call->owner = self_;
  call->ownerRaw = this;
  call->name = name;
  call->kind = kind;
  // The due time is on the clock chosen by `kind`: at game time 10, a delay of 2.5 is due at 12.5.
  // A negative delay counts as zero.
  call->due = (kind == TimeKind::Game ? I.gameTime : I.realTime) + std::max(0.f, delay);
  call->seq = ++I.callSeq;
  call->fn = std::move(fn);
  I.calls.push_back(std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
  // Cancelling only flags the entry and leaves the list intact, so it does not disturb a loop that
  // is walking the calls.
  for (auto& c : A::I().calls)
    if (c->ownerRaw == this && c->name == name) c->cancelled = true;
}

void Component::CancelInvoke() {
  for (auto& c : A::I().calls)
    if (c->ownerRaw == this) c->cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
  for (auto& c : A::I().calls)
    if (c->ownerRaw == this && c->name == name && !c->cancelled) return true;
  return false;
}

// Returns 0 when the routine cannot start: it is invalid, or the component is destroyed or its
// object not shown. Otherwise the routine runs up to its first wait before this returns.
RoutineId Component::StartCoroutine(Routine r) {
  auto& I = A::I();
  if (!r.valid() || destroyed_ || !owner_ || !owner_->activeInHierarchy()) return 0;
  auto rr = std::make_unique<RunningRoutine>();
  rr->id = I.nextRoutine++;
  rr->owner = self_;
  rr->ownerRaw = this;
  rr->routine = std::move(r);
  // The handle and id are taken now because rr is empty after the move below, and the routine's
  // own code may change the list.
  auto h = rr->routine.handle();
  RoutineId id = rr->id;
  I.routines.push_back(std::move(rr));
  I.RunUntilWait(h);
  return id;
}

void Component::StopCoroutine(RoutineId id) {
  // The owner is compared too, so a component cannot stop another one's routine by its id.
  for (auto& r : A::I().routines)
    if (r->id == id && r->ownerRaw == this) r->stopped = true;
}

void Component::StopAllCoroutines() { A::I().StopRoutinesOf(this); }

// ---------------------------------------------------------------- objects

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Find(std::string_view childName) const {
  for (auto& c : children_)
    if (!c->destroyed_ && c->name == childName) return c.get();
  return nullptr;
}

// Walks one name per step; "a/b" finds child a, then its child b. Empty parts are skipped, so
// "a//b" equals "a/b" and an empty path gives this object. A missing name ends the walk with null.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    cur = part.empty() ? cur : cur->Find(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

GameObject& GameObject::AddChild(std::string childName) {
  auto child = std::make_shared<GameObject>(std::move(childName));
  child->parent_ = this;
  // A new child has no components yet, so its active state can be copied without any lifecycle
  // call.
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(child);
  A::I().TreeChanged();
  return *child;
}

// Roots live in two lists. The choice depends on the topmost ancestor, so call this while parent_
// still describes the list you want.
static std::vector<std::shared_ptr<GameObject>>& RootListOf(GameObject& o) {
  auto& I = A::I();
  return o.persistent() ? I.persistentRoots : I.active.roots;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  // The same parent means nothing to do, except for an object that has neither a parent nor a
  // place among the roots: passing null makes it a root.
  if (newParent == parent_ && !(newParent == nullptr && !isRoot_)) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never parent an object under itself
  bool wasActive = activeInHierarchy();
  Vec2 world = position();
  // Keeps the object alive while it is in no list, since the list entry may be its only owner.
  std::shared_ptr<GameObject> me = shared_from_this();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), me), v.end());
  } else if (isRoot_) {
    auto& v = RootListOf(*this);
    v.erase(std::remove(v.begin(), v.end(), me), v.end());
  }
  parent_ = newParent;
  isRoot_ = newParent == nullptr;
  if (newParent) {
    // Below a parent the object's own flag no longer counts; persistent() asks the new root.
    persistent_ = false;
    newParent->children_.push_back(me);
  } else {
    A::I().active.roots.push_back(me);
  }
  // Must follow the change of parent_, because SetPosition converts into the new parent's space.
  // Only the position is kept; rotation and scale on screen may change.
  if (keepWorldPosition) SetPosition(world);
  RefreshActive();
  A::I().TreeChanged();
  // Lifecycle calls come last, when links and active flags agree, and only if the object really
  // became shown or hidden. Moving between two shown parents triggers none.
  bool nowActive = activeInHierarchy();
  if (nowActive && !wasActive) A::I().Activate(*this);
  if (!nowActive && wasActive) A::I().Deactivate(*this);
}

int GameObject::siblingIndex() const {
  const auto& v = parent_ ? parent_->children_ : RootListOf(*const_cast<GameObject*>(this));
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& v = parent_ ? parent_->children_ : RootListOf(*this);
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
  if (it == v.end()) return;
  auto me = *it;
  v.erase(it);
  // The index refers to the list without this object: in A, B, C, moving A to 1 gives B, A, C.
  // Clamping turns too large an index into "last", which SetAsLastSibling relies on.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, me);
  A::I().TreeChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

void GameObject::RefreshActive() {
  // The parent's flag must be current before this runs, hence the order from the top down.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (auto& ch : children_) ch->RefreshActive();
}

void GameObject::SetActive(bool on) {
  if (on == activeSelf_) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = on;
  RefreshActive();
  // Under a hidden parent nothing becomes visible or hidden, so only the stored flags change.
  if (!parentActive || destroyed_) return;
  A::I().TreeChanged();
  if (on)
    A::I().Activate(*this);
  else
    A::I().Deactivate(*this);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
  auto& I = A::I();
  c->owner_ = this;
  c->self_ = c;
  components_.push_back(c);
  I.TreeChanged();
  // While Instantiate is building, Awake has to wait until the copies are complete and their
  // handles remapped.
  if (I.building > 0) {
    I.awaitingAwake.push_back(c);
    return;
  }
  if (!activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  // Awake may have disabled or destroyed the component or hidden its object, so all of it is
  // checked again. If Awake switched it off and on, SetEnabled has already sent OnEnable, and
  // enableSent_ prevents a second one.
  if (c->enabled_ && !c->destroyed_ && activeInHierarchy() && !c->enableSent_) {
    c->enableSent_ = true;
    c->OnEnable();
  }
  I.awaitingStart.push_back(c);
}

static float Rad(float deg) { return deg * 3.14159265358979f / 180.f; }
static Vec2 Rotate(Vec2 v, float deg) {
  if (deg == 0) return v;
  float c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scales, then rotates, then shifts by the parent. With the parent at (10, 0), scale 2 and
// rotation 90, local (3, 0) becomes (6, 0), then (0, 6), then (10, 6).
Vec2 GameObject::position() const {
  if (!parent_) return transform.localPosition;
  Vec2 ps = parent_->lossyScale();
  Vec2 local{transform.localPosition.x * ps.x, transform.localPosition.y * ps.y};
  return parent_->position() + Rotate(local, parent_->rotation());
}

// Undoes the steps of position() in reverse: (10, 6) in that example gives back (3, 0). An axis
// whose parent scale is zero cannot be inverted and gets local 0.
void GameObject::SetPosition(Vec2 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  Vec2 d = Rotate(world - parent_->position(), -parent_->rotation());
  Vec2 ps = parent_->lossyScale();
  transform.localPosition = {ps.x != 0 ? d.x / ps.x : 0.f, ps.y != 0 ? d.y / ps.y : 0.f};
}

// Multiplies the scales axis by axis up the tree; rotations in between are not taken into account.
Vec2 GameObject::lossyScale() const {
  Vec2 s = transform.localScale;
  if (parent_) {
    Vec2 p = parent_->lossyScale();
    s = {s.x * p.x, s.y * p.y};
  }
  return s;
}

float GameObject::rotation() const {
  return transform.localRotation + (parent_ ? parent_->rotation() : 0.f);
}

// The size is scaled but not rotated, so for a rotated object this is not its true outline.
Rect GameObject::worldRect() const {
  Vec2 s = lossyScale();
  return {position(), {transform.size.x * s.x, transform.size.y * s.y}};
}

void GameObject::DontDestroyOnLoad() {
  if (destroyed_) return;
  if (parent_) {
    // Only a root can outlive its scene: lift the object to the root first.
    SetParent(nullptr, true);
  }
  if (persistent_) return;
  auto& I = A::I();
  auto me = shared_from_this();
  // The object is in the active scene's list by now, as SetParent puts lifted objects there. `me`
  // keeps it alive between the two lists.
  auto& v = I.active.roots;
  v.erase(std::remove(v.begin(), v.end(), me), v.end());
  persistent_ = true;
  isRoot_ = true;
  I.persistentRoots.push_back(me);
  I.TreeChanged();
}

// Only the topmost object's flag decides; children follow their root.
bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

// ---------------------------------------------------------------- lifecycle

void Engine::Impl::Activate(GameObject& root) {
  // Components are collected before any is called, so callbacks that change the tree cannot
  // disturb the walk. Weak pointers let a component vanish before its turn.
  std::vector<std::weak_ptr<Component>> weak;
  VisitShown(root, [&](GameObject& o) {
    for (auto& c : A::components(o))
      if (!c->destroyed()) weak.push_back(A::self(*c));
  });
  RunAwake(weak);
}

void Engine::Impl::Deactivate(GameObject& root) {
  std::vector<Component*> batch;
  VisitTree(root, [&](GameObject& o) {
    for (auto& c : A::components(o)) batch.push_back(c.get());
  });
  for (auto* c : batch) {
    // Hiding ends coroutines even on disabled components. Timed calls are left alone here; only
    // DestroyComponentNow drops them.
    StopRoutinesOf(c);
    if (A::enableSent(*c)) {
      A::enableSent(*c) = false;
      c->OnDisable();
    }
  }
}

void Engine::Impl::DestroyComponentNow(Component& c) {
  if (A::enableSent(c)) {
    // Cleared before the call, so an OnDisable that disables its own component does not cause a
    // second one.
    A::enableSent(c) = false;
    c.OnDisable();
  }
  // A component that never ran Awake gets no OnDestroy. Routines and timed calls are removed
  // afterwards, which also catches those that OnDestroy itself has started.
  if (A::awoken(c)) c.OnDestroy();
  A::destroyed(c) = true;
  StopRoutinesOf(&c);
  DropCallsOf(&c);
}

void Engine::Impl::DestroyNow(GameObject& obj) {
  // Children first, then the object's own components.
  VisitTree(obj, [](GameObject& o) { A::destroyed(o) = true; });
  // The whole tree is marked before the first callback, so during OnDisable and OnDestroy IsAlive
  // is false for each object in it.
  std::vector<Component*> batch;
  VisitTree(obj, [&](GameObject& o) {
    for (auto& c : A::components(o)) batch.push_back(c.get());
  });
  for (auto* c : batch) DestroyComponentNow(*c);
}

// ---------------------------------------------------------------- creating, copying

GameObject& CreateObject(std::string name, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(name));
  auto& I = A::I();
  auto o = std::make_shared<GameObject>(std::move(name));
  A::isRoot(*o) = true;
  I.active.roots.push_back(o);
  I.TreeChanged();
  return *o;
}

// Works in two passes: the tree is copied while `map` records original and copy, then the
// collected handles are remapped. A handle may point to an object that is copied later, so
// remapping needs the full map.
GameObject& Instantiate(const GameObject& original, GameObject* parent) {
  auto& I = A::I();
  CloneMap map;
  std::vector<HandleBase*> copied;
  // Saved and put back below, so that an Instantiate within another one keeps the outer list.
  auto* saved = t_copiedHandles;
  t_copiedHandles = &copied;
  // While this is above zero, Attach queues components instead of waking them.
  ++I.building;
  std::vector<std::weak_ptr<Component>> batch;
  std::function<std::shared_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
    auto o = std::make_shared<GameObject>(src.name);
    o->tag = src.tag;
    o->transform = src.transform;
    A::activeSelf(*o) = src.activeSelf();
    map.objects[&src] = o;
    for (auto& c : src.components()) {
      if (c->destroyed()) continue;
      auto cc = c->Clone();
      map.components[c.get()] = cc;
      A::owner(*cc) = o.get();
      A::self(*cc) = cc;
      A::components(*o).push_back(cc);
      batch.push_back(cc);
    }
    for (auto& ch : src.children()) {
      if (ch->destroyed()) continue;
      auto cc = copy(*ch);
      A::parent(*cc) = o.get();
      A::children(*o).push_back(cc);
    }
    return o;
  };
  auto root = copy(original);
  for (HandleBase* h : copied) h->Remap(map);
  t_copiedHandles = saved;
  --I.building;
  if (parent) {
    A::parent(*root) = parent;
    A::children(*parent).push_back(root);
  } else {
    A::isRoot(*root) = true;
    I.active.roots.push_back(root);
  }
  // The copies carry only their own active flags so far; whether they are shown can be worked out
  // only once the root has its parent.
  A::RefreshActive(*root);
  I.TreeChanged();
  // Inside another build the components wait in the queue; otherwise they are woken now, if the
  // copy is shown. In a hidden copy nothing is called yet.
  if (I.building > 0) {
    for (auto& w : batch) I.awaitingAwake.push_back(w);
  } else if (root->activeInHierarchy()) {
    I.Activate(*root);
  }
  return *root;
}

void Destroy(GameObject& obj, float delay) {
  auto& I = A::I();
  if (delay > 0) {
    // The delay runs on game time. The weak pointer does not keep the object alive until then, and
    // until then it still counts as alive.
    I.delayedDestroys.push_back({obj.weak_from_this(), I.gameTime + delay});
    return;
  }
  if (obj.destroyed()) return;
  // Handles read absent at once; the components hear of it at the frame boundary.
  I.destroyObjects.push_back(obj.weak_from_this());
  VisitTree(obj, [](GameObject& o) { A::destroyed(o) = true; });
}

// ---------------------------------------------------------------- lookups

std::vector<GameObject*> allRoots() { return detail::AllRootsOf(Engine::current()); }

// Searches depth first and stops at the first match. An object that is inactive or destroyed is
// skipped together with everything below it.
static GameObject* FindIf(const std::function<bool(GameObject&)>& pred) {
  GameObject* found = nullptr;
  std::function<bool(GameObject&)> visit = [&](GameObject& o) {
    if (o.destroyed() || !o.activeSelf()) return false;
    if (pred(o)) {
      found = &o;
      return true;
    }
    for (auto& ch : o.children())
      if (visit(*ch)) return true;
    return false;
  };
  for (GameObject* r : allRoots())
    if (visit(*r)) break;
  return found;
}

GameObject* FindObject(std::string_view name) {
  return FindIf([&](GameObject& o) { return o.name == name; });
}

GameObject* FindWithTag(std::string_view tag) {
  return FindIf([&](GameObject& o) { return o.tag == tag; });
}

// The first part must name a root and the rest is followed by FindPath. Unlike FindIf, this also
// finds inactive objects. If several roots share the name, each is tried until one has the path.
GameObject* FindByPath(std::string_view path) {
  auto slash = path.find('/');
  auto head = path.substr(0, slash);
  for (GameObject* r : allRoots()) {
    if (r->destroyed() || r->name != head) continue;
    if (slash == std::string_view::npos) return r;
    // For a path like "Root/" the rest is empty and FindPath returns the root itself; that does
    // not count as a match.
    if (GameObject* f = r->FindPath(path.substr(slash + 1)); f && f != r) return f;
  }
  return nullptr;
}

}  // namespace eng
