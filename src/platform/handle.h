// Handle<T>: a non-owning reference to a scene object or component that reads as
// absent once its target is destroyed. Every stored cross-object reference (scene
// wiring, static `instance` fields) is a Handle, never a raw pointer.
#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class Component;

// While an object is being copied, handles copied with it register here so the
// engine can re-point references into the original's subtree at the copy.
struct CloneMap {
  std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> objects;
  std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};

class HandleBase {
 public:
  virtual ~HandleBase() { UnregisterCopy(this); }
  virtual void Remap(const CloneMap& map) = 0;

 protected:
  // Both do nothing unless an object copy is in progress on this thread.
  static void RegisterCopy(HandleBase* h);
  static void UnregisterCopy(HandleBase* h);
};

bool IsAlive(const GameObject* obj);
bool IsAlive(const Component* comp);

template <class T>
class Handle final : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(std::weak_ptr<T> w) : ref_(std::move(w)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) : ref_(o.weak()) {}
  Handle(const Handle& o) : HandleBase(), ref_(o.ref_) { RegisterCopy(this); }
  ~Handle() override = default;
  Handle& operator=(const Handle& o) {
    ref_ = o.ref_;
    return *this;
  }
  Handle(Handle&&) noexcept = default;
  Handle& operator=(Handle&&) noexcept = default;

  // The target, or nullptr once it is destroyed (or destruction is pending).
  T* get() const {
    auto sp = ref_.lock();
    if (!sp || !IsAlive(sp.get())) return nullptr;
    return sp.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { ref_.reset(); }
  const std::weak_ptr<T>& weak() const { return ref_; }

  void Remap(const CloneMap& map) override {
    auto sp = ref_.lock();
    if (!sp) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      auto it = map.objects.find(sp.get());
      if (it != map.objects.end()) ref_ = std::static_pointer_cast<T>(it->second);
    } else {
      auto it = map.components.find(static_cast<const Component*>(sp.get()));
      if (it != map.components.end()) ref_ = std::dynamic_pointer_cast<T>(it->second);
    }
  }

 private:
  std::weak_ptr<T> ref_;
};

}  // namespace eng
