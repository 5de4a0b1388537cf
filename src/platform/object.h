// Scene objects and components: the tree every scene is made of.
//
// A GameObject owns its children and its components (shared ownership inside the
// engine only; everything outside holds Handles). Components derive from
// Behaviour<Self> so that copying an object deep-copies them with their current
// field values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/types.h"

namespace eng {

class Engine;
class Collider2D;
class Collider3D;

struct Transform {
  Vec2 localPosition;   // relative to the parent's position; UI objects use it as anchored position
  Vec2 size{100, 100};  // rectangle used for drawing and hit testing (before scale)
  Vec2 localScale{1, 1};    // signed: a negative x mirrors
  float localRotation = 0;  // degrees, counter-clockwise
};

enum class TimeKind { Game, Real };

// Readable class name (without namespaces) of a mangled type name.
std::string Demangle(const char* mangled);

class Component {
 public:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  // Destroys this component at the end of the frame.
  void Destroy();

  template <class T = Component>
  Handle<T> handle() {
    return Handle<T>(std::dynamic_pointer_cast<T>(self_.lock()));
  }

  // Lifecycle, in the order the engine calls them. Awake and Start run once each.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer events reach the topmost shown object under the pointer that has a raycast
  // target, then bubble up to the first ancestor (itself included) with a handler.
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(Vec2 /*designPoint*/) {}
  virtual void OnPointerUp(Vec2 /*designPoint*/) {}
  virtual void OnPointerClick(Vec2 /*designPoint*/) {}
  virtual void OnDrag(Vec2 /*designPoint*/, Vec2 /*delta*/) {}

  // Trigger contacts, reported after each fixed step, begin and end once per pair.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnTriggerEnter(Collider3D& /*other*/) {}
  virtual void OnTriggerExit(Collider3D& /*other*/) {}

  // The phone lifecycle: the application was paused (sent to the background) or resumed.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Components with a lower order are created and started first within one batch.
  virtual int ExecutionOrder() const { return 0; }
  virtual std::shared_ptr<Component> Clone() const = 0;
  virtual std::string TypeName() const = 0;

  // The per-frame passes the type takes part in (FramePass bits): the engine keeps one
  // list per pass and leaves out components that do not override its step.
  enum FramePass : unsigned { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4 };
  virtual unsigned FramePasses() const { return kFixedPass | kUpdatePass | kLatePass; }

  // Timed calls by operation name. Several pending calls of one name may coexist;
  // cancelling a name cancels all of them. They keep firing while the object is
  // hidden and die with the component.
  void Invoke(const std::string& name, float delay, std::function<void()> fn,
              TimeKind kind = TimeKind::Game);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Timed routines run until they finish, or until the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine r);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Engine;
  friend struct EngineAccess;
  GameObject* owner_ = nullptr;  // the owner always outlives its components
  std::weak_ptr<Component> self_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;
  bool destroyed_ = false;
};

namespace detail {
// Whether a type overrides one of the per-frame steps. A step it hides from outside
// counts as overridden, so it is never left out.
#define COOK_OVERRIDES_STEP(Step)                                        \
  template <class T>                                                     \
  constexpr bool Overrides##Step() {                                     \
    if constexpr (requires { &T::Step; })                                \
      return !std::is_same_v<decltype(&T::Step), void (Component::*)()>; \
    else                                                                 \
      return true;                                                       \
  }
COOK_OVERRIDES_STEP(FixedUpdate)
COOK_OVERRIDES_STEP(Update)
COOK_OVERRIDES_STEP(LateUpdate)
#undef COOK_OVERRIDES_STEP
}  // namespace detail

// Base for every concrete component: gives it copy and type-name support. A component
// type derives from Behaviour<itself> (never from another concrete component), so that
// copies, names and the per-frame passes see its own members.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
  std::string TypeName() const override { return Demangle(typeid(Derived).name()); }
  unsigned FramePasses() const override {
    return (detail::OverridesFixedUpdate<Derived>() ? Component::kFixedPass : 0u) |
           (detail::OverridesUpdate<Derived>() ? Component::kUpdatePass : 0u) |
           (detail::OverridesLateUpdate<Derived>() ? Component::kLatePass : 0u);
  }
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  Transform transform;

  // Hierarchy
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;            // nullptr when out of range
  GameObject* Find(std::string_view childName) const;  // direct child, exact name
  GameObject* FindPath(std::string_view path) const;   // "a/b/c" below this object
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  // Creates a child (active) at the end of the children.
  GameObject& AddChild(std::string childName);
  void SetParent(GameObject* newParent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  std::string path() const;  // names from the scene root joined by '/'

  // Active state
  bool activeSelf() const { return activeSelf_; }
  // This object and all its parents are active (kept as a flag, updated on every change).
  bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
  void SetActive(bool on);

  // Components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // World transform
  Vec2 position() const;
  void SetPosition(Vec2 world);
  Vec2 lossyScale() const;
  float rotation() const;
  Rect worldRect() const;

  // Lifetime
  Handle<GameObject> handle() { return Handle<GameObject>(weak_from_this()); }
  bool destroyed() const { return destroyed_; }
  // Keeps this root object (and its children) alive across scene loads.
  void DontDestroyOnLoad();
  bool persistent() const;

 private:
  friend class Engine;
  friend class Component;
  friend struct EngineAccess;
  void Attach(std::shared_ptr<Component> c);
  // Recomputes the effective active flag of this object and its subtree.
  void RefreshActive();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
  }

  GameObject* parent_ = nullptr;  // non-owning: the parent owns this object
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  bool isRoot_ = false;
  int sceneSerial_ = 0;  // which loaded scene owns this root
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
inline Transform& Component::transform() const { return owner_->transform; }

// Creating, copying and destroying objects. All act on the engine of the thread.
// A new root object goes into the active scene (or the scene being built).
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
// Deep copy: components with their field values, children, and handles into the
// original's subtree re-pointed at the copy. The copy is placed under `parent`
// (or at the root of the active scene) as the last sibling.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Destroys at the end of the frame (or after `delay` game seconds).
void Destroy(GameObject& obj, float delay = 0.f);

// Lookups across loaded scenes; destroyed objects are never returned.
GameObject* FindObject(std::string_view name);  // active objects only
GameObject* FindWithTag(std::string_view tag);  // active objects only
GameObject* FindByPath(std::string_view path);  // "Root/Child/Leaf", inactive included
std::vector<GameObject*> allRoots();
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* r : allRoots())
    if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* r : allRoots()) {
    auto v = r->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

}  // namespace eng
