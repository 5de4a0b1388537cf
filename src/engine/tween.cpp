// Tweens: the running-tween list of an engine, the eases, and the tween components.
//
// A tween captures its start value when its delay is over, then moves its target a
// little every frame (step 7 of the frame). Tweens run in creation order, so where two
// tweens drive the same property the later one wins. A tween whose target is destroyed
// is dropped without running its completion action.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/internal.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace eng {

// ---------------------------------------------------------------- eases

namespace {

// Four parabolas of equal steepness, each later one moved to its own low point and raised, so that
// neighbours meet at the value 1. At t = 1 the last gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 =
// 1.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1.f / d1) return n1 * t * t;
  if (t < 2.f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// Only the input is held to 0..1. The Back, Elastic and Punch eases return values outside that
// range on the way, so callers must accept an overshoot. Each curve runs from 0 at the start to 1
// at the end.
float Evaluate(Ease e, float t) {
  if (!(t > 0.f)) t = 0.f;  // NaN reads as the start
  if (t > 1.f) t = 1.f;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InBack:
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c2 = kBack * 1.525f;
      return t < 0.5f
                 ? (std::pow(2.f * t, 2.f) * ((c2 + 1.f) * 2.f * t - c2)) / 2.f
                 : (std::pow(2.f * t - 2.f, 2.f) * ((c2 + 1.f) * (t * 2.f - 2.f) + c2) + 2.f) / 2.f;
    }
    case Ease::InBounce:
      // The bounce played backwards and upside down: t = 0 gives 1 - OutBounce(1) = 0.
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // A reversed bounce squeezed into 0..0.5, then a forward one in 0.5..1. Both halves give 0.5
      // at t = 0.5, so there is no jump.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    case Ease::OutElastic:
      // At t = 1 the formula gives about 1.0005 (2^-10 times a sine of 0.5, plus 1), so the ends
      // are returned directly to land exactly.
      if (t == 0.f || t == 1.f) return t;
      return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::Punch:
      // A shake that overshoots the target and settles on it.
      if (t == 1.f) return 1.f;
      // The cosine makes one and a half turns while its swing shrinks to nothing. At t = 1/3 it is
      // -1, which gives 1 + (2/3)^2, about 1.44.
      return 1.f - std::cos(t * 3.f * kPi) * (1.f - t) * (1.f - t);
  }
  return t;
}

// ---------------------------------------------------------------- the running list

namespace {

enum class Prop { Scale, Move, MoveWorld, Rotate, Color, Fade, Value };

// One graphic tinted by a colour or fade tween, with the colour it started from.
struct Tint {
  // A handle, because the component can go away while the tween runs; Apply then skips this entry.
  Handle<Component> graphic;
  Color start;
};

// Points into the component itself, so use the result at once and don't store it. Null means the
// component has no colour to tint.
Color* ColorOf(Component* c) {
  if (auto* g = dynamic_cast<Graphic*>(c)) return &g->color;
  if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return &s->color;
  return nullptr;
}

}  // namespace

struct detail::TweenSystem::Impl {
  // The property decides which fields count: from2/to2 for scale and moves, from1/to1 for rotation
  // and values, to1 alone as the target alpha of a fade, toColor and tints for colours.
  struct Rec {
    std::uint64_t id = 0;
    Handle<GameObject> target;
    Prop prop = Prop::Value;
    Vec2 from2, to2;
    float from1 = 0, to1 = 0;
    bool hasFrom = false;  // From() was given: keep it instead of capturing
    Color toColor;
    std::vector<Tint> tints;
    std::function<void(float)> set;
    std::function<void()> onComplete;
    // The elapsed time includes the delay. Step takes finished plays off it, so it stays at the
    // delay plus the position in the current play.
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Default;
    bool ignoreTimeScale = false;
    int loops = 1;  // plays in total; -1 = forever
    bool yoyo = false;
    int played = 0;  // finished plays
    bool started = false;
    bool dead = false;
  };

  // Each record has its own allocation, so a Rec reference held during a callback stays valid when
  // that callback adds tweens and the vector grows.
  std::vector<std::unique_ptr<Rec>> list;
  // Ids begin at 1 and are not reused, so 0 can stand for no tween.
  std::uint64_t nextId = 1;
  int depth = 0;  // > 0 while Advance runs: removals wait for the sweep

  // Dead records count as not found, which turns every setter on a finished tween into a no-op.
  Rec* Find(std::uint64_t id) {
    // Tweens are configured right after creation, so search from the newest.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if ((*it)->id == id) return (*it)->dead ? nullptr : it->get();
    return nullptr;
  }

  // Nothing is read from the target yet. That leaves the caller time to chain settings such as a
  // delay before the first step captures the start.
  Rec& Add(GameObject& target, Prop prop, float duration) {
    auto r = std::make_unique<Rec>();
    r->id = nextId++;
    r->target = target.handle();
    r->prop = prop;
    r->duration = duration;
    list.push_back(std::move(r));
    return *list.back();
  }

  // Runs once per tween, on the first step past the delay or in Complete if the tween ends before
  // that. A value tween has nothing to read, as its start was given at creation.
  static void Capture(Rec& r, GameObject& o) {
    switch (r.prop) {
      case Prop::Scale:
        r.from2 = o.transform.localScale;
        break;
      case Prop::Move:
        r.from2 = o.transform.localPosition;
        break;
      case Prop::MoveWorld:
        r.from2 = o.position();
        break;
      case Prop::Rotate:
        if (!r.hasFrom) r.from1 = o.transform.localRotation;
        break;
      case Prop::Color:
      case Prop::Fade:
        r.tints.clear();
        // Every graphic keeps its own start colour, so graphics with different alphas each fade
        // from their own value to the shared target. Components added later are not tinted.
        for (auto& c : o.components())
          if (Color* col = ColorOf(c.get()); col && !c->destroyed())
            r.tints.push_back({c->handle(), *col});
        break;
      case Prop::Value:
        break;
    }
  }

  static void Apply(Rec& r, GameObject& o, float e) {
    switch (r.prop) {
      case Prop::Scale:
        o.transform.localScale = Vec2::Lerp(r.from2, r.to2, e);
        break;
      case Prop::Move:
        o.transform.localPosition = Vec2::Lerp(r.from2, r.to2, e);
        break;
      case Prop::MoveWorld:
        o.SetPosition(Vec2::Lerp(r.from2, r.to2, e));
        break;
      case Prop::Rotate:
        // Plain interpolation, not the shortest way round: 350 to 10 turns back through 340
        // degrees.
        o.transform.localRotation = r.from1 + (r.to1 - r.from1) * e;
        break;
      case Prop::Color:
      case Prop::Fade:
        for (auto& t : r.tints) {
          Component* c = t.graphic.get();
          Color* col = c ? ColorOf(c) : nullptr;
          if (!col) continue;
          // A fade writes alpha alone, so other code can change red, green and blue meanwhile. A
          // colour tween overwrites the whole colour.
          if (r.prop == Prop::Color) {
            *col = Color::Lerp(t.start, r.toColor, e);
          } else {
            col->a = t.start.a + (r.to1 - t.start.a) * e;
          }
        }
        break;
      case Prop::Value:
        if (r.set) r.set(r.from1 + (r.to1 - r.from1) * e);
        break;
    }
  }

  // Where the tween stands in its current play: 0..1 before the ease.
  static float Phase(const Rec& r) {
    // With delay 1, duration 2 and 1.5 elapsed this is 0.25. On an odd yoyo play the same moment
    // reads 0.75.
    float t = r.duration > 0 ? (r.elapsed - r.delay) / r.duration : 1.f;
    t = std::clamp(t, 0.f, 1.f);
    if (r.yoyo && (r.played % 2) == 1) t = 1.f - t;
    return t;
  }

  // Finishes the tween at its end pose; runs the completion action when asked.
  void Complete(Rec& r, bool runAction) {
    // Marked first, so that a Kill from the completion action no longer finds this tween and
    // cannot run the action twice.
    r.dead = true;
    GameObject* o = r.target.get();
    if (!o) return;
    // A tween completed during its delay has no start values yet. Apply needs them, and without
    // the capture a colour tween would have no graphics to tint.
    if (!r.started) {
      Capture(r, *o);
      r.started = true;
    }
    // An even number of yoyo plays ends where it began: two plays go there and back. An endless
    // tween completes at its far end.
    bool backAtStart = r.yoyo && r.loops > 0 && (r.loops % 2) == 0;
    Apply(r, *o, Evaluate(r.ease, backAtStart ? 0.f : 1.f));
    if (runAction && r.onComplete) {
      auto f = r.onComplete;  // the action may create or kill tweens
      f();
    }
  }

  void Step(Rec& r, float dt) {
    GameObject* o = r.target.get();
    if (!o) {
      r.dead = true;
      return;
    }
    r.elapsed += dt;
    if (r.elapsed < r.delay) return;
    // Capturing this late lets a delayed tween start from wherever earlier tweens have left the
    // target.
    if (!r.started) {
      Capture(r, *o);
      r.started = true;
    }
    // Keeps the division below from dividing by zero. Such a tween completes at once, even with
    // endless loops.
    if (r.duration <= 0.f) {
      Complete(r, true);
      return;
    }
    // One long frame can finish several plays: duration 1, no delay and 2.5 elapsed gives 2.
    float over = std::floor((r.elapsed - r.delay) / r.duration);  // plays finished just now
    if (over >= 1.f) {
      // Compared as floats, so a huge count is never cast to int. With 3 loops, 1 played and 2
      // just finished, the tween completes at its exact end pose.
      if (r.loops >= 0 && static_cast<float>(r.played) + over >= static_cast<float>(r.loops)) {
        Complete(r, true);
        return;
      }
      // The next play starts again from the start pose (or turns back, for yoyo).
      if (r.loops >= 0) {
        r.played += static_cast<int>(over);  // fewer than the plays left
      } else {
        // An endless loop only needs to know which way it runs.
        r.played = (r.played + static_cast<int>(std::fmod(over, 2.f))) % 2;
      }
      // Keeping the remainder stops loops from drifting. With delay 0.5, duration 1 and 2.75
      // elapsed, two plays come off and 0.75 is left: the delay, which is not waited out again,
      // plus a quarter play.
      r.elapsed -= over * r.duration;
    }
    Apply(r, *o, Evaluate(r.ease, Phase(r)));
  }

  // Frees the records, so it may run only at depth 0, when no caller still holds one. The creation
  // order of the rest is kept.
  void Sweep() {
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return r->dead; }),
               list.end());
  }
};

detail::TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {}
detail::TweenSystem::~TweenSystem() = default;

void detail::TweenSystem::Advance(float gameDelta, float realDelta) {
  auto& I = *impl_;
  I.depth++;
  // Tweens created by completion actions start with the next frame.
  size_t n = I.list.size();
  // Indices stay valid because the list can only grow during this loop; removals wait for the
  // sweep.
  for (size_t i = 0; i < n; ++i) {
    Impl::Rec* r = I.list[i].get();
    // An earlier tween's action may have killed this one in the same frame.
    if (r->dead) continue;
    I.Step(*r, r->ignoreTimeScale ? realDelta : gameDelta);
  }
  if (--I.depth == 0) I.Sweep();
}

// Tweens still in their delay count. A record whose target is gone does not, though it stays
// listed until its next step.
int detail::TweenSystem::activeCount() const {
  int n = 0;
  for (auto& r : impl_->list)
    if (!r->dead && r->target) n++;
  return n;
}

// ---------------------------------------------------------------- TweenRef

namespace {
detail::TweenSystem::Impl& Sys() { return detail::Tweens().impl(); }
}  // namespace

TweenRef& TweenRef::SetEase(Ease e) {
  if (auto* r = Sys().Find(id_)) r->ease = e;
  return *this;
}
// Fixed once the tween has started, since the phase is measured from the delay and would jump. An
// infinite or NaN delay becomes 0.
TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto* r = Sys().Find(id_); r && !r->started) r->delay = std::isfinite(seconds) ? seconds : 0;
  return *this;
}
TweenRef& TweenRef::SetIgnoreTimeScale(bool ignore) {
  if (auto* r = Sys().Find(id_)) r->ignoreTimeScale = ignore;
  return *this;
}
// Zero is raised to one play, and any negative count means endless.
TweenRef& TweenRef::SetLoops(int loops, bool yoyo) {
  if (auto* r = Sys().Find(id_)) {
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->yoyo = yoyo;
  }
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> f) {
  if (auto* r = Sys().Find(id_)) r->onComplete = std::move(f);
  return *this;
}
// Capture keeps this start for a rotation. For a value tween it replaces the start given at
// creation.
TweenRef& TweenRef::From(float v) {
  if (auto* r = Sys().Find(id_)) {
    r->from1 = v;
    r->hasFrom = true;
  }
  return *this;
}
// Without complete, the target stays in its present pose and the action does not run. With it, the
// end pose is applied and the action has run by the time this returns, even during the delay.
void TweenRef::Kill(bool complete) {
  auto& I = Sys();
  auto* r = I.Find(id_);
  if (!r) return;
  I.depth++;  // a completion action may kill further tweens
  if (complete) {
    I.Complete(*r, true);
  } else {
    r->dead = true;
  }
  if (--I.depth == 0) I.Sweep();
}
bool TweenRef::isActive() const {
  // Asked before Sys(), so a default id or the absence of a current engine simply answers false.
  if (id_ == 0 || !Engine::hasCurrent()) return false;
  auto* r = Sys().Find(id_);
  return r && r->target;
}

// ---------------------------------------------------------------- Tween

namespace Tween {

namespace {
// Zero makes the tween complete on its first step past the delay; NaN, infinite and negative
// durations all end up there.
float Duration(float d) { return std::isfinite(d) && d > 0 ? d : 0.f; }
}  // namespace

TweenRef Scale(GameObject& target, Vec2 to, float duration) {
  auto& r = Sys().Add(target, Prop::Scale, Duration(duration));
  r.to2 = to;
  return TweenRef(r.id);
}
TweenRef Move(GameObject& target, Vec2 toLocal, float duration) {
  auto& r = Sys().Add(target, Prop::Move, Duration(duration));
  r.to2 = toLocal;
  return TweenRef(r.id);
}
TweenRef MoveWorld(GameObject& target, Vec2 toWorld, float duration) {
  auto& r = Sys().Add(target, Prop::MoveWorld, Duration(duration));
  r.to2 = toWorld;
  return TweenRef(r.id);
}
TweenRef Rotate(GameObject& target, float toDegrees, float duration) {
  auto& r = Sys().Add(target, Prop::Rotate, Duration(duration));
  r.to1 = toDegrees;
  return TweenRef(r.id);
}
TweenRef ColorTo(GameObject& target, Color to, float duration) {
  auto& r = Sys().Add(target, Prop::Color, Duration(duration));
  r.toColor = to;
  return TweenRef(r.id);
}
TweenRef Fade(GameObject& target, float toAlpha, float duration) {
  auto& r = Sys().Add(target, Prop::Fade, Duration(duration));
  r.to1 = toAlpha;
  return TweenRef(r.id);
}
// The owner is not changed; it only limits the tween's life. The setter first runs on a later
// Advance, not during this call.
TweenRef Value(GameObject& owner, float from, float to, float duration,
               std::function<void(float)> set) {
  auto& r = Sys().Add(owner, Prop::Value, Duration(duration));
  r.from1 = from;
  r.hasFrom = true;
  r.to1 = to;
  r.set = std::move(set);
  return TweenRef(r.id);
}

void Kill(GameObject& target, bool complete) {
  auto& I = Sys();
  // Ids are gathered first because each Kill may sweep the list or run an action that adds tweens,
  // which would break a loop over it. Tweens those actions create on the target survive.
  std::vector<std::uint64_t> ids;
  for (auto& r : I.list)
    if (!r->dead && r->target.get() == &target) ids.push_back(r->id);
  for (auto id : ids) TweenRef(id).Kill(complete);
}

int activeCount() { return detail::Tweens().activeCount(); }

}  // namespace Tween

// ---------------------------------------------------------------- tween components

void TweenComponent::PlayForward() {
  // Progress is kept, so a change of direction midway continues from the present pose, after
  // waiting out the delay again.
  playing_ = true;
  forward_ = true;
  wait_ = delay;
}

void TweenComponent::PlayReverse() {
  playing_ = true;
  forward_ = false;
  wait_ = delay;
}

void TweenComponent::ResetToBeginning() {
  playing_ = false;
  t_ = 0;
  // Shows the start pose right away, so it is already visible while a delay runs.
  Apply(Evaluate(ease, 0));
}

void TweenComponent::Restart() {
  // Must come before PlayForward, because it clears the playing flag.
  ResetToBeginning();
  PlayForward();
}

void TweenComponent::OnEnable() {
  if (playOnEnable) Restart();
}

void TweenComponent::Update() {
  if (!playing_) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // With 0.1 left to wait and a frame of 0.25, the tween moves by the remaining 0.15, so the delay
  // doesn't round up to whole frames.
  if (wait_ > 0) {
    wait_ -= dt;
    if (wait_ > 0) return;
    dt = -wait_;  // the part of the frame after the delay
    wait_ = 0;
  }
  float step = duration > 0 ? dt / duration : 1.f;
  // Progress is stored before the ease, so playing in reverse retraces the same curve.
  t_ = std::clamp(forward_ ? t_ + step : t_ - step, 0.f, 1.f);
  Apply(Evaluate(ease, t_));
  if ((forward_ && t_ >= 1.f) || (!forward_ && t_ <= 0.f)) {
    // Cleared before the listeners run, so one that calls PlayReverse or Restart is not undone.
    playing_ = false;
    onFinished.Invoke();
  }
}

void TweenScale::Apply(float e) { transform().localScale = Vec2::Lerp(from, to, e); }

void TweenPosition::Apply(float e) { transform().localPosition = Vec2::Lerp(from, to, e); }

// Sets the same colour, alpha included, on every graphic of this object; children are not touched.
void TweenColor::Apply(float e) {
  Color c = Color::Lerp(from, to, e);
  for (auto& comp : gameObject().components())
    if (Color* col = ColorOf(comp.get()); col && !comp->destroyed()) *col = c;
}

void TweenRotation::Apply(float e) { transform().localRotation = from + (to - from) * e; }

}  // namespace eng
