// UI widgets and scene stand-ins: buttons, switches, scrolling, animators, sprite
// animations, particles and the camera.
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"

namespace eng {

namespace {
// NaN is caught first, because clamp would pass it through.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void Image::SetFillAmount(float f) { fillAmount = Clamp01(f); }

// ---------------------------------------------------------------- selectables

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  clickCount++;
  onClick.Invoke();
}

void Button::OnPointerDown(Vec2) {
  // A second press must not get through: it would record the shrunken scale and tinted colour as
  // the rest state.
  if (pressed_ || !interactable) return;
  pressed_ = true;
  restScale_ = transform().localScale;
  transform().localScale = restScale_ * pressScale;
  // Kept so that Release can tell whether anything else changed the scale during the press.
  pressedScale_ = transform().localScale;
  if (auto* img = gameObject().GetComponent<Image>()) {
    restColor_ = img->color;
    img->color = {restColor_.r * pressTint.r, restColor_.g * pressTint.g,
                  restColor_.b * pressTint.b, restColor_.a * pressTint.a};
    pressedColor_ = img->color;
  }
}

// Does not ask for interactable, so a button disabled while held still returns to its rest look.
void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  // What the game changed during the press (a new colour, a scale tween) stays.
  if (transform().localScale == pressedScale_) transform().localScale = restScale_;
  if (auto* img = gameObject().GetComponent<Image>(); img && img->color == pressedColor_)
    img->color = restColor_;
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the listeners run, so they read the new state, and setting the same value again
  // from one of them ends here.
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Scrollbar::SetValue(float v) {
  // Clamped before the comparison: setting 1.5 on a bar already at 1 raises no event.
  v = Clamp01(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(v);
}

void ScrollRect::SetNormalizedPosition(float p) {
  position_ = Clamp01(p);
  Apply();
}

// The content sits at its start pose at position 0; at 1 its far end meets the far end
// of this view. Vertical content moves up as it scrolls, horizontal content moves left.
void ScrollRect::Apply() {
  GameObject* c = content.get();
  if (!c) return;
  // Taken once, on the first Apply. Positions are computed from this start pose, since adding to
  // the current one would pile up offsets.
  if (!originSet_) {
    origin_ = c->transform.localPosition;
    originSet_ = true;
  }
  Vec2 view = transform().size;
  Vec2 p = origin_;
  // Content 1000 long in a view of 600 moves by 200 at position 0.5. Content shorter than the view
  // stays put.
  if (vertical) p.y += position_ * std::max(0.f, contentLength - view.y);
  if (horizontal) p.x -= position_ * std::max(0.f, contentLength - view.x);
  c->transform.localPosition = p;
}

// Divides the movement by the scrollable range, so content follows the pointer one to one: 40
// units over a range of 400 add 0.1. Without a positive range that axis is ignored.
void ScrollRect::OnDrag(Vec2 /*point*/, Vec2 delta) {
  if (!interactable) return;
  Vec2 view = transform().size;
  float p = position_;
  if (vertical) {
    float range = contentLength - view.y;
    if (range > 0) p += delta.y / range;
  }
  if (horizontal) {
    float range = contentLength - view.x;
    if (range > 0) p -= delta.x / range;
  }
  SetNormalizedPosition(p);
}

// ---------------------------------------------------------------- animator

void Animator::SetBool(const std::string& p, bool v) {
  // Bools and integers share one map, so a bool set to true also reads as integer 1. Names never
  // set read as false or 0.
  params_[p] = v ? 1 : 0;
  log.push_back("SetBool " + p + (v ? " true" : " false"));
}
bool Animator::GetBool(const std::string& p) const {
  auto it = params_.find(p);
  return it != params_.end() && it->second != 0;
}
void Animator::SetInteger(const std::string& p, int v) {
  params_[p] = v;
  log.push_back("SetInteger " + p + " " + std::to_string(v));
}
int Animator::GetInteger(const std::string& p) const {
  auto it = params_.find(p);
  return it == params_.end() ? 0 : it->second;
}
// Stays set until ResetTrigger or Rebind; reading it does not use it up.
void Animator::SetTrigger(const std::string& p) {
  triggers_[p] = true;
  log.push_back("SetTrigger " + p);
}
void Animator::ResetTrigger(const std::string& p) {
  triggers_.erase(p);
  log.push_back("ResetTrigger " + p);
}
bool Animator::IsTriggerSet(const std::string& p) const {
  auto it = triggers_.find(p);
  return it != triggers_.end() && it->second;
}
void Animator::Play(const std::string& s) {
  state_ = s;
  log.push_back("Play " + s);
}
// The log survives and records the rebind itself.
void Animator::Rebind() {
  params_.clear();
  triggers_.clear();
  state_.clear();
  log.push_back("Rebind");
}

// ---------------------------------------------------------------- sprite animation

void SpriteAnimation::Restart() {
  frame_ = 0;
  t_ = 0;
  playing_ = true;
  ApplyFrame();
}

// Resumes at the current frame and keeps the time already gathered, unlike Restart.
void SpriteAnimation::Play() { playing_ = true; }

void SpriteAnimation::Pause() { playing_ = false; }

void SpriteAnimation::OnEnable() {
  if (playOnEnable) Restart();
}

void SpriteAnimation::Update() {
  // Written as a negation so that a NaN rate is rejected along with zero and negative ones.
  if (!playing_ || frames.empty() || !(framesPerSecond > 0)) return;
  t_ += Time::deltaTime();
  float step = 1.f / framesPerSecond;
  if (t_ < step) return;
  // A long frame can skip pictures: at 10 per second, 0.25 seconds advances 2 and keeps 0.05. The
  // cap keeps the cast within int range.
  int advance = static_cast<int>(std::min(t_ / step, 1e6f));
  t_ -= static_cast<float>(advance) * step;
  int n = static_cast<int>(frames.size());
  int next = frame_ + advance;
  if (next >= n) {
    if (loop) {
      // With 4 frames, going 2 on from frame 3 gives 5 % 4 = 1.
      next %= n;
    } else {
      next = n - 1;
      playing_ = false;
    }
  }
  if (next != frame_) {
    frame_ = next;
    ApplyFrame();
  }
}

void SpriteAnimation::ApplyFrame() {
  if (frames.empty()) return;
  // The index is clamped because the frame list may have become shorter since it was set.
  const std::string& s = frames[static_cast<size_t>(std::clamp<int>(frame_, 0, frames.size() - 1))];
  if (auto* img = GetComponent<Image>()) img->sprite = s;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = s;
}

// ---------------------------------------------------------------- particles

void ParticleSystem::Play() {
  playing_ = true;
  // Playing again while active restarts the time, so the full duration runs from the latest call.
  t_ = 0;
  playCount++;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Update() {
  if (!playing_) return;
  t_ += Time::deltaTime();
  if (t_ >= duration) playing_ = false;
}

// ---------------------------------------------------------------- camera

float Camera::zoom() const {
  // Half the design height shows orthographicSize world units. The fallback of 1 avoids a division
  // by zero here.
  return orthographicSize > 0 ? (kDesignHeight * 0.5f) / orthographicSize : 1.f;
}

// The inverse of WorldToScreen. Design points are relative to the camera, so (0, 0) maps to its
// own position.
Vec2 Camera::ScreenToWorld(Vec2 designPoint) const {
  return gameObject().position() + designPoint * (1.f / zoom());
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return (world - gameObject().position()) * zoom(); }

// Searches from the object upwards. Under an enabled world-space canvas the position goes through
// the main camera; otherwise, or with no camera, it is returned unchanged.
Vec2 ScreenPosition(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* cv = p->GetComponent<Canvas>(); cv && cv->enabled() && cv->worldSpace) {
      const Camera* cam = Camera::main();
      return cam ? cam->WorldToScreen(o.position()) : o.position();
    }
  return o.position();
}

// The first shown camera tagged "MainCamera", else the first shown camera.
Camera* Camera::main() {
  Camera* any = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // Only remembered, because a tagged camera later in the list still takes precedence. The
    // result is null when no camera is shown.
    if (!any) any = c;
  }
  return any;
}

}  // namespace eng
