// UI widgets and scene stand-ins. Each is a component; drawing ones (Image, Text,
// SpriteRenderer) appear in the draw list; interactive ones take pointer events.
// Every stand-in records what it was asked, so tests can assert it.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object.h"

namespace eng {

// A list of listeners, as buttons and switches carry them.
template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may change the list
    for (auto& f : copy) f(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

// Groups drawing below it into one sorting layer; higher orders draw on top. A world
// canvas (the kitchen floor, its people) is drawn through the main camera, so a camera
// that moves or zooms moves and zooms it; screen canvases (HUD, panels) stay put.
class Canvas : public Behaviour<Canvas> {
 public:
  int sortingOrder = 0;
  bool worldSpace = false;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // blocks and receives pointer hits
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Behaviour<Image, Graphic> {
 public:
  std::string sprite;  // a sprite name; "" draws a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.f;   // 0..1; clamped when drawn
  bool fillOrigin = false;  // false = left/bottom
  void SetFillAmount(float f);
};

enum class TextAlign { Center, Left, Right };

class Text : public Behaviour<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 28;
  bool bold = false;
  TextAlign alignment = TextAlign::Center;
  bool outline = false;
  Color outlineColor = Color::Black();
};

class Selectable : public Component {
 public:
  bool interactable = true;
  bool HandlesPointer() const override { return interactable; }
};

class Button : public Behaviour<Button, Selectable> {
 public:
  Event<> onClick;
  // Programmatic click: the same as a tap that reaches the button.
  void Click();
  int clickCount = 0;
  // While a finger holds it the button sits a little smaller and darker (1 and white:
  // no press look).
  float pressScale = 0.93f;
  Color pressTint{0.82f, 0.82f, 0.82f, 1};
  bool pressed() const { return pressed_; }
  void OnPointerDown(Vec2) override;
  void OnPointerUp(Vec2) override { Release(); }
  void OnPointerClick(Vec2) override { Click(); }
  void OnDisable() override { Release(); }
  Button() = default;
  Button(const Button& o)  // listeners are not copied, nor a press
      : Behaviour(o), clickCount(0), pressScale(o.pressScale), pressTint(o.pressTint) {}

 private:
  void Release();
  bool pressed_ = false;
  Vec2 restScale_{1, 1}, pressedScale_{1, 1};
  Color restColor_ = Color::White(), pressedColor_ = Color::White();
};

// An on/off switch (toggle).
class Toggle : public Behaviour<Toggle, Selectable> {
 public:
  Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies listeners when it changes
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  void OnPointerClick(Vec2) override { SetIsOn(!isOn_); }
  Toggle() = default;
  Toggle(const Toggle& o) : Behaviour(o), isOn_(o.isOn_) {}

 private:
  bool isOn_ = false;
};

class Scrollbar : public Behaviour<Scrollbar, Selectable> {
 public:
  Event<float> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v);  // clamped to 0..1
  Scrollbar() = default;
  Scrollbar(const Scrollbar& o) : Behaviour(o), value_(o.value_) {}

 private:
  float value_ = 0;
};

// Scrolls its `content` child by dragging; normalized position 0 = start, 1 = end.
class ScrollRect : public Behaviour<ScrollRect, Selectable> {
 public:
  Handle<GameObject> content;
  bool horizontal = false;
  bool vertical = true;
  float contentLength = 0;  // extent of the content along the scroll axis
  float normalizedPosition() const { return position_; }
  void SetNormalizedPosition(float p);
  void OnDrag(Vec2 point, Vec2 delta) override;

 private:
  void Apply();
  float position_ = 0;
  Vec2 origin_;
  bool originSet_ = false;
};

class SpriteRenderer : public Behaviour<SpriteRenderer> {
 public:
  std::string sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
};

// Animator stand-in: parameters and play state, recorded.
class Animator : public Behaviour<Animator> {
 public:
  float speed = 1.f;
  std::string initialState = "Idle";
  void SetBool(const std::string& p, bool v);
  bool GetBool(const std::string& p) const;
  void SetInteger(const std::string& p, int v);
  int GetInteger(const std::string& p) const;
  void SetTrigger(const std::string& p);
  void ResetTrigger(const std::string& p);
  bool IsTriggerSet(const std::string& p) const;
  void Play(const std::string& state);
  const std::string& state() const { return state_.empty() ? initialState : state_; }
  // Back to the initial pose: parameters cleared, initial state.
  void Rebind();
  std::vector<std::string> log;

 private:
  std::unordered_map<std::string, int> params_;
  std::unordered_map<std::string, bool> triggers_;
  std::string state_;  // "" = still in the initial state
};

// Frame-by-frame sprite animation of the Image or SpriteRenderer on the same object.
class SpriteAnimation : public Behaviour<SpriteAnimation> {
 public:
  std::vector<std::string> frames;
  float framesPerSecond = 12.f;
  bool loop = true;
  bool playOnEnable = true;
  void Restart();
  void Play();
  void Pause();
  bool isPlaying() const { return playing_; }
  int currentFrame() const { return frame_; }
  void OnEnable() override;
  void Update() override;

 private:
  void ApplyFrame();
  bool playing_ = false;
  int frame_ = 0;
  float t_ = 0;
};

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float duration = 1.f;
  int playCount = 0;
  void Update() override;

 private:
  bool playing_ = false;
  float t_ = 0;
};

// A light over its object's rectangle, drawn as a glow of `sprite` whose strength
// follows the intensity (full colour from kFullIntensity on).
class Light : public Behaviour<Light> {
 public:
  static constexpr float kFullIntensity = 8.f;
  Color color = Color::White();
  float intensity = 1.f;
  std::string sprite = "light_glow";
};

// Orthographic camera over the design space: at its object's position with half-height
// `orthographicSize` it shows world = design coordinates; a smaller size zooms in.
class Camera : public Behaviour<Camera> {
 public:
  float orthographicSize = kDesignHeight * 0.5f;
  Vec2 ScreenToWorld(Vec2 designPoint) const;
  Vec2 WorldToScreen(Vec2 world) const;
  float zoom() const;  // screen units per world unit
  static Camera* main();
};

// Where an object's position is drawn on the screen: through the main camera when it
// lies on a world canvas, as it stands otherwise.
Vec2 ScreenPosition(const GameObject& o);

}  // namespace eng
