// Trigger contacts. After each fixed step the shown colliders are compared pairwise;
// a pair that starts to overlap reports a begin, a pair that stops reports an end, each
// once, to every component of both objects. Only pairs with at least one trigger count.
// Colliders that are hidden or disabled take no part; a pair that loses a destroyed
// member is dropped without a report (there is nothing left to report it with).
#include "platform/physics.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/internal.h"

namespace eng {

namespace {

// Live colliders of every engine: while there are none, a fixed step costs nothing.
std::atomic<int> g_colliders{0};

Rect Box(const GameObject& o, Vec2 offset, Vec2 size) {
  Vec2 s = o.lossyScale();
  Vec2 p = o.position();
  return {{p.x + offset.x * s.x, p.y + offset.y * s.y},
          {std::fabs(size.x * s.x), std::fabs(size.y * s.y)}};
}

bool Overlap(const Rect& a, const Rect& b) {
  return std::fabs(a.center.x - b.center.x) * 2.f < a.size.x + b.size.x &&
         std::fabs(a.center.y - b.center.y) * 2.f < a.size.y + b.size.y;
}

bool Touching(const Collider2D& a, const Collider2D& b) {
  return (a.isTrigger || b.isTrigger) && Overlap(a.worldBox(), b.worldBox());
}

bool Touching(const Collider3D& a, const Collider3D& b) {
  return (a.isTrigger || b.isTrigger) &&
         std::fabs(a.depth - b.depth) * 2.f < std::fabs(a.depthSize) + std::fabs(b.depthSize) &&
         Overlap(a.worldBox(), b.worldBox());
}

void Enter(Component& c, Collider2D& other) { c.OnTriggerEnter2D(other); }
void Enter(Component& c, Collider3D& other) { c.OnTriggerEnter(other); }
void Exit(Component& c, Collider2D& other) { c.OnTriggerExit2D(other); }
void Exit(Component& c, Collider3D& other) { c.OnTriggerExit(other); }

bool Shown(const Component* c) {
  return c && IsAlive(c) && c->enabled() && c->gameObject().activeInHierarchy();
}

// Sends a contact to every component of the collider's object.
template <class C, class Send>
void Report(C& self, C& other, Send send) {
  GameObject& obj = self.gameObject();
  auto comps = obj.components();  // a handler may add or remove components
  for (auto& c : comps) {
    if (!Shown(&self) || !IsAlive(&other)) return;
    if (c->destroyed()) continue;
    send(*c, other);
  }
}

template <class C>
struct Contacts {
  struct Pair {
    Handle<C> a, b;
  };
  std::vector<Pair> last;

  void Step(const std::vector<C*>& shown) {
    std::vector<Pair> now;
    std::vector<Pair> begun;
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        C* a = shown[i];
        C* b = shown[j];
        if (&a->gameObject() == &b->gameObject() || !Touching(*a, *b)) continue;
        Pair p{a->template handle<C>(), b->template handle<C>()};
        bool known = false;
        for (auto& q : last)
          if ((q.a.get() == a && q.b.get() == b) || (q.a.get() == b && q.b.get() == a)) {
            known = true;
            break;
          }
        if (!known) begun.push_back(p);
        now.push_back(std::move(p));
      }

    std::vector<Pair> ended;
    for (auto& q : last) {
      C* a = q.a.get();
      C* b = q.b.get();
      if (!a || !b) continue;
      bool still = false;
      for (auto& p : now)
        if ((p.a.get() == a && p.b.get() == b) || (p.a.get() == b && p.b.get() == a)) {
          still = true;
          break;
        }
      if (!still) ended.push_back(q);
    }
    last = std::move(now);

    for (auto& q : ended) {
      if (C* a = q.a.get(); a && q.b)
        Report(*a, *q.b.get(), [](Component& c, C& o) { Exit(c, o); });
      if (C* b = q.b.get(); b && q.a)
        Report(*b, *q.a.get(), [](Component& c, C& o) { Exit(c, o); });
    }
    for (auto& q : begun) {
      if (C* a = q.a.get(); a && q.b)
        Report(*a, *q.b.get(), [](Component& c, C& o) { Enter(c, o); });
      if (C* b = q.b.get(); b && q.a)
        Report(*b, *q.a.get(), [](Component& c, C& o) { Enter(c, o); });
    }
  }
};

}  // namespace

Collider2D::Collider2D() { g_colliders++; }
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), offset(o.offset), size(o.size), isTrigger(o.isTrigger) {
  g_colliders++;
}
Collider2D::~Collider2D() { g_colliders--; }
Rect Collider2D::worldBox() const { return Box(gameObject(), offset, size); }

Collider3D::Collider3D() { g_colliders++; }
Collider3D::Collider3D(const Collider3D& o)
    : Behaviour(o),
      offset(o.offset),
      size(o.size),
      depth(o.depth),
      depthSize(o.depthSize),
      isTrigger(o.isTrigger) {
  g_colliders++;
}
Collider3D::~Collider3D() { g_colliders--; }
Rect Collider3D::worldBox() const { return Box(gameObject(), offset, size); }

struct detail::PhysicsSystem::Impl {
  Contacts<Collider2D> contacts2;
  Contacts<Collider3D> contacts3;
  std::vector<Collider2D*> shown2;
  std::vector<Collider3D*> shown3;
};

detail::PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
detail::PhysicsSystem::~PhysicsSystem() = default;

void detail::PhysicsSystem::AfterFixedStep() {
  auto& I = *impl_;
  if (g_colliders.load() == 0 && I.contacts2.last.empty() && I.contacts3.last.empty()) return;
  ShownColliders(I.shown2, I.shown3);
  I.contacts2.Step(I.shown2);
  I.contacts3.Step(I.shown3);
}

}  // namespace eng
