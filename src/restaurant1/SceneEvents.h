// Zones of the kitchen floor that adjust the walking chef.
#pragma once

#include <vector>

#include "frontend/widgets/TouchWidgets.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/widgets.h"

namespace r1 {

// The chef passes behind the tables of this layer while inside the zone.
class LayeringTrigger : public eng::Behaviour<LayeringTrigger> {
 public:
  eng::Handle<eng::Canvas> InnerTable;
  void OnTriggerEnter2D(eng::Collider2D&) override {
    if (auto* c = InnerTable.get()) c->sortingOrder = 10;
  }
  void OnTriggerExit2D(eng::Collider2D&) override {
    if (auto* c = InnerTable.get()) c->sortingOrder = 0;
  }
};

// The chef's size follows the depth of the zone it enters; its facing is kept.
class ScalingTriggers : public eng::Behaviour<ScalingTriggers> {
 public:
  float scaleSize = 0.1f;
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    if (other.gameObject().tag != fe::kPlayerTag) return;  // anything else keeps its size
    eng::Vec2& s = other.gameObject().transform.localScale;
    s = {s.x < 0 ? -scaleSize : scaleSize, scaleSize};
  }
};

// Hides its object after `seconds` of real time (the loading cover).
class HideAfter : public eng::Behaviour<HideAfter> {
 public:
  float seconds = 1.f;
  void Start() override {
    Invoke(
        "Hide", seconds, [this] { gameObject().SetActive(false); }, eng::TimeKind::Real);
  }
};

// Keeps a station's name plate on show: taking an item off a table clears every child of
// the table, and the plate is not part of what lies on it.
class KeepShown : public eng::Behaviour<KeepShown> {
 public:
  std::vector<eng::Handle<eng::GameObject>> parts;
  void LateUpdate() override {
    for (auto& h : parts)
      if (eng::GameObject* o = h.get(); o && !o->activeSelf()) o->SetActive(true);
  }
};

// Shows the item lying on a station as a picture.
class StationLook : public eng::Behaviour<StationLook> {
 public:
  eng::Handle<eng::GameObject> itemPicture;
  void LateUpdate() override;
};

}  // namespace r1
