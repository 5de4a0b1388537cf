// Tweens: scale, position, colour, rotation and plain values, with duration,
// delay, ease and completion action. A tween runs on game time unless it ignores
// game speed (pause panels animate at speed 0). Tweens die with their target.
// Two tweens on one target both run; the later one wins where they overlap.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/object.h"
#include "platform/widgets.h"

namespace eng {

enum class Ease {
  Linear,
  Default,  // OutQuad
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  OutElastic,
  Punch,
};

float Evaluate(Ease e, float t);  // t in 0..1

class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::uint64_t id) : id_(id) {}
  TweenRef& SetEase(Ease e);
  TweenRef& SetDelay(float seconds);
  TweenRef& SetIgnoreTimeScale(bool ignore = true);
  TweenRef& SetLoops(int loops, bool yoyo = false);  // -1 = forever
  TweenRef& OnComplete(std::function<void()> f);
  TweenRef& From(float v);  // for Value tweens and rotation
  void Kill(bool complete = false);
  bool isActive() const;
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

namespace Tween {
TweenRef Scale(GameObject& target, Vec2 to, float duration);
TweenRef Move(GameObject& target, Vec2 toLocal, float duration);  // local (anchored) position
TweenRef MoveWorld(GameObject& target, Vec2 toWorld, float duration);
TweenRef Rotate(GameObject& target, float toDegrees, float duration);
// Tints the Image, Text and SpriteRenderer of the target.
TweenRef ColorTo(GameObject& target, Color to, float duration);
TweenRef Fade(GameObject& target, float toAlpha, float duration);
TweenRef Value(GameObject& owner, float from, float to, float duration,
               std::function<void(float)> set);
// Kills every tween on the target.
void Kill(GameObject& target, bool complete = false);
int activeCount();
}  // namespace Tween

// Tween components placed on objects: play forward from `from` to `to`, or back.
class TweenComponent : public Component {
 public:
  float duration = 0.3f;
  float delay = 0.f;
  Ease ease = Ease::Default;
  bool ignoreTimeScale = true;
  bool playOnEnable = false;
  Event<> onFinished;
  void PlayForward();
  void PlayReverse();
  void ResetToBeginning();  // jumps to the start pose, stops
  void Restart();           // start pose, then play forward
  bool isPlaying() const { return playing_; }
  float progress() const { return t_; }
  void OnEnable() override;
  void Update() override;

 protected:
  virtual void Apply(float eased) = 0;

 private:
  bool playing_ = false;
  bool forward_ = true;
  float t_ = 0, wait_ = 0;
};

class TweenScale : public Behaviour<TweenScale, TweenComponent> {
 public:
  Vec2 from{0, 0}, to{1, 1};

 protected:
  void Apply(float e) override;
};
class TweenPosition : public Behaviour<TweenPosition, TweenComponent> {
 public:
  Vec2 from, to;

 protected:
  void Apply(float e) override;
};
class TweenColor : public Behaviour<TweenColor, TweenComponent> {
 public:
  Color from = Color::Clear(), to = Color::White();

 protected:
  void Apply(float e) override;
};
class TweenRotation : public Behaviour<TweenRotation, TweenComponent> {
 public:
  float from = 0, to = 360;

 protected:
  void Apply(float e) override;
};

}  // namespace eng
