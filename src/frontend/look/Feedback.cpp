#include "frontend/look/Feedback.h"

#include <cmath>

#include "platform/time.h"
#include "platform/tween.h"
#include "platform/widgets.h"

namespace fe {

void RiseText(eng::GameObject& parent, eng::Vec2 at, const std::string& text, eng::Color color,
              int fontSize) {
  eng::GameObject& o = parent.AddChild("RisingText");
  o.transform.localPosition = at;
  o.transform.size = {220, static_cast<float>(fontSize) + 16};
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.bold = true;
  t.outline = true;
  t.outlineColor = eng::Color::FromHex("#3a2414");
  t.color = color;
  eng::Tween::Move(o, at + eng::Vec2{0, 70}, 0.9f).SetEase(eng::Ease::OutQuad);
  eng::Tween::Fade(o, 0.f, 0.5f).SetDelay(0.5f);
  eng::Destroy(o, 1.1f);
}

void PopIcon(eng::GameObject& parent, eng::Vec2 at, const std::string& sprite, eng::Vec2 size) {
  eng::GameObject& o = parent.AddChild("PopIcon");
  o.transform.localPosition = at;
  o.transform.size = size;
  o.transform.localScale = {0.2f, 0.2f};
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.raycastTarget = false;
  eng::Tween::Scale(o, {1, 1}, 0.25f).SetEase(eng::Ease::OutBack);
  eng::Tween::Move(o, at + eng::Vec2{0, 36}, 1.1f).SetEase(eng::Ease::OutQuad);
  eng::Tween::Fade(o, 0.f, 0.4f).SetDelay(0.8f);
  eng::Destroy(o, 1.25f);
}

void Shake(eng::GameObject& target, float pixels, float seconds) {
  const eng::Vec2 home = target.transform.localPosition;
  eng::Handle<eng::GameObject> h = target.handle();
  auto place = [h, home, pixels](float t) {
    if (eng::GameObject* o = h.get())
      o->transform.localPosition =
          home + eng::Vec2{std::sin(t * 6.f * 3.14159265f) * pixels * (1.f - t), 0};
  };
  eng::Tween::Value(target, 0.f, 1.f, seconds, place)
      .SetEase(eng::Ease::Linear)
      .OnComplete([h, home] {
        if (eng::GameObject* o = h.get()) o->transform.localPosition = home;
      });
}

void SmokeWhenBurnt::Update() {
  bool burnt = false;
  if (burning) {
    burnt = burning();
  } else if (auto* img = gameObject().GetComponent<eng::Image>()) {
    burnt = img->sprite.find("burn") != std::string::npos;
  }
  if (!burnt) {
    wait_ = 0;
    return;
  }
  wait_ -= eng::Time::deltaTime();
  if (wait_ > 0) return;
  wait_ = every;
  // Each puff leaves a little to one side of the last, grows, drifts up and thins out.
  const float sides[] = {-10.f, 8.f, -3.f, 12.f};
  eng::Vec2 at = from + eng::Vec2{sides[puffs_++ % 4], 0};
  eng::GameObject& o = gameObject().AddChild("Smoke");
  o.transform.localPosition = at;
  o.transform.size = {34, 34};
  o.transform.localScale = {0.6f, 0.6f};
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.raycastTarget = false;
  eng::Tween::Move(o, at + eng::Vec2{sides[puffs_ % 4] * 0.5f, 56}, 1.3f)
      .SetEase(eng::Ease::OutQuad);
  eng::Tween::Scale(o, {1.3f, 1.3f}, 1.3f);
  eng::Tween::Fade(o, 0.f, 0.9f).SetDelay(0.4f);
  eng::Destroy(o, 1.35f);
}

}  // namespace fe
