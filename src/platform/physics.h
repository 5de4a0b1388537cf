// Trigger contacts in 2D and 3D. Colliders are boxes around the object's world
// position; after each fixed step the engine reports begin and end once per pair to
// every component on both objects.
#pragma once

#include "platform/object.h"

namespace eng {

class Collider2D : public Behaviour<Collider2D> {
 public:
  Vec2 offset;
  Vec2 size{1, 1};  // world units, scaled by the object's scale
  bool isTrigger = true;
  Rect worldBox() const;

  Collider2D();
  Collider2D(const Collider2D& o);
  ~Collider2D() override;
};

// The 3D variant: the game's 3D triggers live on a plane, so depth is a band.
class Collider3D : public Behaviour<Collider3D> {
 public:
  Vec2 offset;
  Vec2 size{1, 1};
  float depth = 0, depthSize = 1;
  bool isTrigger = true;
  Rect worldBox() const;

  Collider3D();
  Collider3D(const Collider3D& o);
  ~Collider3D() override;
};

}  // namespace eng
