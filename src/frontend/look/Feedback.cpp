#include "frontend/look/Feedback.h"

#include <cmath>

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

}  // namespace fe
