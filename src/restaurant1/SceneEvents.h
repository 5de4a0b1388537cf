// Small scene event components of the kitchen: delayed event relays, a spring-back for
// dragged tools, a clamped drag, a two-way camera zoom, the floor zones that adjust the
// walking chef, a one-second TV picture and a flickering light.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "frontend/widgets/TouchWidgets.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/widgets.h"

namespace r1 {

// Fires its event lists a set time after it is enabled, after load, and after the chef
// walks into its 3D trigger; `Disable` fires when it is disabled.
class TriggerEvents : public eng::Behaviour<TriggerEvents> {
 public:
  float EnableTime = 0, StartTime = 0, TriggerTime = 0;
  eng::Event<> Enable, OnStart, Trigger, Disable;
  std::string Tag = "Player";

  void empty() {}
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider3D& other) override;
  void OnDisable() override;

 private:
  eng::Routine FireAfter(float seconds, eng::Event<>* list);
  bool enableListened_ = false;
};

// Fires `enable` each time it is enabled.
class checkpoint : public eng::Behaviour<checkpoint> {
 public:
  eng::Event<> enable;
  void OnEnable() override { enable.Invoke(); }
};

// A tool that springs back to where it stood once let go.
class ToolController : public eng::Behaviour<ToolController> {
 public:
  static constexpr float kSpring = 0.08f;
  eng::Vec2 startPos;
  bool BounceBack = false;
  bool Delayed_Position = false;
  float Delay_Timer = 0;

  void Start() override;
  void Update() override;
  void SetStartPosition();
};

// Follows the pointer while dragged, optionally clamped to a box of local positions.
class UIDragObject : public eng::Behaviour<UIDragObject> {
 public:
  enum ClampType { X = 0, Y = 1, XY = 2 };
  bool UseOffset = false;
  eng::Vec2 offset;
  bool isClamped = false;
  ClampType clampType = XY;
  float Min_X = 0, Max_X = 0, Min_Y = 0, Max_Y = 0;

  bool HandlesPointer() const override { return true; }
  void OnDrag(eng::Vec2 point, eng::Vec2 delta) override;
  void Update() override;
};

// Moves and sizes the camera between its view at load and a zoomed-in view; a finished
// zoom-out ends it.
class CameraZoom : public eng::Behaviour<CameraZoom> {
 public:
  static constexpr float kZ = -10;            // the camera's depth, kept by every move
  static constexpr float kRate = 0.04f * 20;  // progress per second: a move takes 1.25 s

  eng::Vec2 toPosition;
  float value = 0;
  eng::Vec2 initialPos;
  float initialvalue = 0;
  bool doZoomIn = false;
  float t = 0, pos_t = 0;
  float init_ortho = 0;
  eng::Vec2 lastPosition;
  eng::Handle<eng::Camera> cam;

  void Awake() override;
  void Update() override;
  void ZoomIn();
  void ZoomOut();
};

// Draws of the wall's decoration come from a stream of their own, seeded from the game's
// seed, so a flickering lamp never changes what customers order.
class DecorRandom {
 public:
  float Range(float lo, float hi);
  int Range(int lo, int hiExclusive);

 private:
  std::minstd_rand gen_{0};
  bool seeded_ = false;
};

// A TV that shows one of its two channels for a second each time it is switched on.
class TvManagement : public eng::Behaviour<TvManagement> {
 public:
  static constexpr float kShowSeconds = 1.f;
  void OnEnable() override;
  void deactive();

 private:
  DecorRandom random_;
};

// A light whose intensity flickers between 4 and 5 every frame.
class LightControl : public eng::Behaviour<LightControl> {
 public:
  static constexpr float kLow = 4.f, kHigh = 5.f;
  float nRand = 0;
  eng::Handle<eng::Light> light;  // the object's own light when not wired
  void Awake() override;
  void Update() override;

 private:
  DecorRandom random_;
};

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
