/*
 * Runs the kitchen's small scene effects, with each component driven by its own engine callbacks.
 * Event relays wait in coroutines, while the tool spring, the drag clamp and the camera zoom
 * correct a local position on every Update. The TV and the light take their random values from
 * DecorRandom, which seeds itself on its first draw. StationLook copies the state of the
 * ItemManager on its own object into a picture.
 */
#include "restaurant1/SceneEvents.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/time.h"
#include "restaurant1/ItemManager.h"

namespace r1 {

// --- TriggerEvents

void TriggerEvents::OnEnable() {
  // One no-op listener, however often the object is shown again.
  if (!enableListened_) {
    enableListened_ = true;
    Enable.AddListener([this] { empty(); });
  }
  StartCoroutine(FireAfter(EnableTime, &Enable));
}

void TriggerEvents::Start() {
  for (eng::Event<>* list : {&OnStart, &Trigger, &Disable}) list->AddListener([this] { empty(); });
  StartCoroutine(FireAfter(StartTime, &OnStart));
}

void TriggerEvents::OnTriggerEnter(eng::Collider3D& other) {
  // Every matching entry starts its own wait, so two entries in quick succession fire Trigger
  // twice.
  if (other.gameObject().tag == Tag) StartCoroutine(FireAfter(TriggerTime, &Trigger));
}

void TriggerEvents::OnDisable() { Disable.Invoke(); }

eng::Routine TriggerEvents::FireAfter(float seconds, eng::Event<>* list) {
  co_await eng::WaitForSeconds(seconds);
  list->Invoke();
}

// --- ToolController

void ToolController::Start() {
  if (Delayed_Position) {
    // Stays off until the delay ends, so Update does not pull the tool towards a start position
    // that has not been recorded yet.
    BounceBack = false;
    Invoke("SetStartPosition", Delay_Timer, [this] { SetStartPosition(); });
  } else {
    SetStartPosition();
  }
}

void ToolController::SetStartPosition() {
  BounceBack = true;
  startPos = transform().localPosition;
}

void ToolController::Update() {
  if (!BounceBack) return;
  eng::Vec2& p = transform().localPosition;
  // Covers 8% of the remaining distance each frame: a tool 100 units away is 92 away after one
  // frame and about 84.6 after two.
  p = eng::Vec2::Lerp(p, startPos, kSpring);
}

// --- UIDragObject

void UIDragObject::OnDrag(eng::Vec2 point, eng::Vec2) {
  auto* box = GetComponent<eng::Collider2D>();
  // Switching the collider off, or having none, is what stops an object from being dragged.
  if (!box || !box->enabled()) return;
  const eng::Camera* cam = eng::Camera::main();
  eng::Vec2 world = cam ? cam->ScreenToWorld(point) : point;
  if (UseOffset) world = world + offset;
  gameObject().SetPosition(world);
}

void UIDragObject::Update() {
  if (!isClamped) return;
  eng::Vec2& p = transform().localPosition;
  // Limits apply to the local position, although OnDrag sets a world one. std::clamp needs each
  // minimum to be no greater than its maximum.
  if (clampType == X || clampType == XY) p.x = std::clamp(p.x, Min_X, Max_X);
  if (clampType == Y || clampType == XY) p.y = std::clamp(p.y, Min_Y, Max_Y);
}

// --- CameraZoom

void CameraZoom::Awake() {
  if (!cam)
    if (auto* c = GetComponent<eng::Camera>()) cam = c->handle<eng::Camera>();
  if (auto* c = cam.get()) {
    initialvalue = init_ortho = c->orthographicSize;
    initialPos = c->gameObject().transform.localPosition;
  }
}

void CameraZoom::ZoomIn() {
  if (destroyed()) return;  // a finished zoom-out has ended this component
  t = 0;
  doZoomIn = true;
}

void CameraZoom::ZoomOut() {
  if (destroyed()) return;
  t = 0;
  doZoomIn = false;
}

void CameraZoom::Update() {
  eng::Camera* c = cam.get();
  if (!c || destroyed()) return;
  const eng::Vec2 target = doZoomIn ? toPosition : initialPos;
  const float size = doZoomIn ? value : initialvalue;
  eng::Vec2& pos = c->gameObject().transform.localPosition;
  // The depth never takes part: the camera stands at -10 whatever the target's depth.
  if (pos != target) {
    // Blends from the last resting view by progress: at 0.8 per second, half a second gives 0.4,
    // or 40% of the way. The cap at 1 keeps a long frame from overshooting the target.
    pos = eng::Vec2::Lerp(lastPosition, target, std::min(pos_t, 1.f));
    c->orthographicSize = init_ortho + (size - init_ortho) * std::min(t, 1.f);
    const float step = eng::Time::deltaTime() * kRate;
    t += step;
    pos_t += step;
    return;
  }
  // On arrival the view just reached becomes the start of the next move, and both progress
  // counters go back to 0.
  lastPosition = pos;
  init_ortho = c->orthographicSize;
  t = pos_t = 0;
  if (!doZoomIn) Destroy();  // back at the initial view: one zoom-out ends its use
}

// --- DecorRandom

float DecorRandom::Range(float lo, float hi) {
  if (!seeded_) {
    // Maps the seed into 1 to 2147483646, the states this generator can hold: 0 becomes 1, and
    // 2147483645 becomes 2147483646.
    gen_.seed(static_cast<std::minstd_rand::result_type>(eng::Random::seed() % 2147483646u + 1));
    seeded_ = true;
  }
  return lo + (hi - lo) * std::uniform_real_distribution<float>(0.f, 1.f)(gen_);
}

int DecorRandom::Range(int lo, int hiExclusive) {
  // An empty or reversed range gives lo and uses up no draw.
  if (hiExclusive <= lo) return lo;
  const float f = Range(0.f, 1.f);
  // Range(0, 2) turns 0.49 into 0 and 0.5 into 1. The min is needed because a float draw can round
  // up to 1, which would otherwise return hiExclusive itself.
  return std::min(hiExclusive - 1, lo + static_cast<int>(f * static_cast<float>(hiExclusive - lo)));
}

// --- TvManagement

void TvManagement::OnEnable() {
  // The game speed is left alone: a TV behind the pause panel does not resume the level.
  eng::GameObject& tv = gameObject();
  eng::GameObject* a = tv.GetChild(0);
  eng::GameObject* b = tv.GetChild(1);
  // Both channels go off first, since the one picked last time may still be active.
  if (a) a->SetActive(false);
  if (b) b->SetActive(false);
  eng::GameObject* pick = random_.Range(0, 2) == 0 ? a : b;
  if (pick) pick->SetActive(true);
  Invoke("deactive", kShowSeconds, [this] { deactive(); });
}

void TvManagement::deactive() { gameObject().SetActive(false); }

// --- LightControl

void LightControl::Awake() {
  if (!light)
    if (auto* l = GetComponent<eng::Light>()) light = l->handle<eng::Light>();
}

void LightControl::Update() {
  nRand = random_.Range(kLow, kHigh);
  if (auto* l = light.get()) l->intensity = nRand;
}

// --- StationLook

void StationLook::LateUpdate() {
  auto* s = GetComponent<ItemManager>();
  eng::GameObject* pic = itemPicture.get();
  if (!s || !pic) return;
  const bool show = !s->pickableName.empty();
  if (pic->activeSelf() != show) pic->SetActive(show);
  // Set on every pass while an item lies here, so swapping one item for another changes the
  // picture without hiding it first.
  if (show)
    if (auto* img = pic->GetComponent<eng::Image>()) img->sprite = "Sprites/" + s->pickableName;
}

}  // namespace r1
