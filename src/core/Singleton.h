// Base of the single-instance components:
//
//   class StarManager : public core::Singleton<StarManager> { ... };
//   core::Singleton<StarManager>::Instance().TotalStars();
//
// Instance() is the registered instance; when none is registered (or it was destroyed
// with its scene) a live one in the loaded scenes is found and registered; when there
// is none, a stand-by object named after the type is created with the component and
// registered. A stand-by instance has none of the scene's references and works on its
// defaults.
//
// Initialisation (Awake): when a different live instance is already registered this
// object is destroyed; otherwise this component becomes the registered instance and,
// when is_PersistentSingleton is set, its object is kept across scene loads. A derived
// type with its own initialisation step overrides Awake and does not call this one;
// a derived type that needs both calls Singleton<T>::Awake() first.
#pragma once

#include <typeinfo>

#include "platform/handle.h"
#include "platform/object.h"

namespace core {

template <class T>
class Singleton : public eng::Behaviour<T> {
 public:
  // The registered instance of T (one per component type).
  static inline eng::Handle<T> m_Instance;
  // Set in the scene data: the object survives scene changes. A derived type that
  // sets it in its constructor also makes a created stand-by instance persistent.
  bool is_PersistentSingleton = false;

  static T& Instance() {
    if (T* t = m_Instance.get()) return *t;
    if (T* found = eng::FindObjectOfType<T>()) {
      m_Instance = found->template handle<T>();
      return *found;
    }
    eng::GameObject& obj = eng::CreateObject(eng::Demangle(typeid(T).name()));
    T& created = obj.AddComponent<T>();
    m_Instance = created.template handle<T>();
    if (created.is_PersistentSingleton) obj.DontDestroyOnLoad();
    return created;
  }

  // The registered instance without creating one: nullptr when there is none.
  static T* Existing() { return m_Instance.get(); }

  void Awake() override { InitialiseSingleton(); }

 protected:
  // Returns false when this object was a duplicate and is being destroyed.
  bool InitialiseSingleton() {
    T* self = static_cast<T*>(this);
    T* registered = m_Instance.get();
    if (registered && registered != self) {
      eng::Destroy(this->gameObject());
      return false;
    }
    m_Instance = self->template handle<T>();
    if (is_PersistentSingleton) this->gameObject().DontDestroyOnLoad();
    return true;
  }
};

}  // namespace core
