/*
 * Reads the "feedback" section of the effects document into one checked look and plays short
 * effects from it. Parsing stops at the first bad field, so the effects use their numbers without
 * testing them again. The rising text, the popping icon and the smoke puffs each build a child
 * object and hand it to one shared routine that moves, fades and removes it. The shake instead
 * swings an object it is given and puts it back. Smoke is driven by a per-frame update with a
 * countdown that runs only while the food counts as burnt.
 */
#include "frontend/look/Feedback.h"

#include <cmath>

#include "platform/time.h"
#include "platform/tween.h"
#include "platform/widgets.h"
#include "ui/Layout.h"

namespace fe {

namespace {

float Positive(const eng::JsonReader& r, const std::string& field) {
  const float v = r.Float(field);
  // Written as a negated test so that a NaN, which compares false with everything, is refused
  // along with zero and negatives.
  if (!(v > 0)) r.Fail(field, "must be > 0");
  return v;
}

eng::Color PaletteColor(const eng::JsonReader& r, const std::string& field) {
  const std::string name = r.String(field);
  if (auto c = ui::Layout::PaletteColor(name)) return *c;
  // Fail does not return, which is why the function can end here without a colour.
  r.Fail(field, "no colour named \"" + name + "\" in content/layouts/palette.json");
}

eng::Vec2 Pair(const eng::JsonReader& r, const std::string& field, bool positive) {
  const std::vector<float> v = r.Floats(field);
  if (v.size() != 2) r.Fail(field, "must be [x, y]");
  // A size needs both numbers above zero; an offset such as the smoke's `from` may be zero or
  // negative.
  if (positive && !(v[0] > 0 && v[1] > 0)) r.Fail(field, "must be > 0");
  return {v[0], v[1]};
}

FeedbackLook::Motion ParseMotion(const eng::JsonReader& r) {
  FeedbackLook::Motion m;
  m.rise = r.Float("rise");
  m.seconds = Positive(r, "seconds");
  m.fadeAfter = r.Float("fadeAfter");
  if (m.fadeAfter < 0) r.Fail("fadeAfter", "must be >= 0");
  m.fadeSeconds = Positive(r, "fadeSeconds");
  m.life = r.Float("life");
  // The object is removed after `life` seconds, so a shorter life would cut the effect off. A move
  // of 0.8 s with a fade of 0.4 s starting at 0.5 s needs a life of at least 0.9 s.
  if (m.life < m.seconds || m.life < m.fadeAfter + m.fadeSeconds)
    r.Fail("life", "must last until the move and the fade are over");
  return m;
}

// Moves `o` by `rise` over the motion's seconds, fades it out and removes it.
void Play(eng::GameObject& o, eng::Vec2 at, eng::Vec2 rise, const FeedbackLook::Motion& m) {
  // The end point is absolute, so `at` must be the position the caller has just given the object.
  eng::Tween::Move(o, at + rise, m.seconds).SetEase(eng::Ease::OutQuad);
  eng::Tween::Fade(o, 0.f, m.fadeSeconds).SetDelay(m.fadeAfter);
  eng::Destroy(o, m.life);
}

}  // namespace

FeedbackLook ParseFeedbackLook(const eng::Json& effects) {
  eng::JsonReader root(effects, "content/effects.json");
  eng::JsonReader f = root.At("feedback");
  FeedbackLook look;
  eng::JsonReader rise = f.At("riseText");
  look.rise.color = PaletteColor(rise, "color");
  look.rise.outline = PaletteColor(rise, "outline");
  look.rise.fontSize = rise.Int("fontSize");
  if (look.rise.fontSize < 18) rise.Fail("fontSize", "must be at least 18");
  look.rise.width = Positive(rise, "width");
  look.rise.motion = ParseMotion(rise);

  eng::JsonReader pop = f.At("popIcon");
  look.pop.size = Pair(pop, "size", true);
  look.pop.startScale = Positive(pop, "startScale");
  look.pop.popSeconds = Positive(pop, "popSeconds");
  look.pop.motion = ParseMotion(pop);

  eng::JsonReader shake = f.At("shake");
  look.shake.pixels = Positive(shake, "pixels");
  look.shake.seconds = Positive(shake, "seconds");
  look.shake.swings = shake.Int("swings");
  if (look.shake.swings < 1) shake.Fail("swings", "must be at least 1");

  eng::JsonReader smoke = f.At("smoke");
  look.smoke.sprite = smoke.String("sprite");
  if (look.smoke.sprite.empty() || !ui::Layout::KnownSprite(look.smoke.sprite))
    smoke.Fail("sprite", "unknown sprite \"" + look.smoke.sprite + "\"");
  look.smoke.every = Positive(smoke, "every");
  look.smoke.from = Pair(smoke, "from", false);
  look.smoke.size = Positive(smoke, "size");
  look.smoke.startScale = Positive(smoke, "startScale");
  look.smoke.endScale = Positive(smoke, "endScale");
  look.smoke.sides = smoke.Floats("sides");
  if (look.smoke.sides.empty()) smoke.Fail("sides", "must list at least one step");
  look.smoke.motion = ParseMotion(smoke);
  return look;
}

const FeedbackLook& FeedbackData() {
  // Filled on the first call; if parsing throws, the static stays unset and the next call tries
  // again.
  static const FeedbackLook look = ParseFeedbackLook(eng::LoadContentJson("effects.json"));
  return look;
}

void RiseText(eng::GameObject& parent, eng::Vec2 at, const std::string& text) {
  const FeedbackLook::Rise& look = FeedbackData().rise;
  eng::GameObject& o = parent.AddChild("RisingText");
  o.transform.localPosition = at;
  o.transform.size = {look.width, static_cast<float>(look.fontSize) + 16};
  auto& t = o.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = look.fontSize;
  t.bold = true;
  t.outline = true;
  t.outlineColor = look.outline;
  t.color = look.color;
  Play(o, at, {0, look.motion.rise}, look.motion);
}

void PopIcon(eng::GameObject& parent, eng::Vec2 at, const std::string& sprite) {
  const FeedbackLook::Pop& look = FeedbackData().pop;
  eng::GameObject& o = parent.AddChild("PopIcon");
  o.transform.localPosition = at;
  o.transform.size = look.size;
  o.transform.localScale = {look.startScale, look.startScale};
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  // Keeps the icon from catching taps meant for what lies under it.
  img.raycastTarget = false;
  eng::Tween::Scale(o, {1, 1}, look.popSeconds).SetEase(eng::Ease::OutBack);
  Play(o, at, {0, look.motion.rise}, look.motion);
}

void Shake(eng::GameObject& target, std::optional<float> swing) {
  const FeedbackLook::Shaking& look = FeedbackData().shake;
  const float pixels = swing.value_or(look.pixels);
  const float turns = 2.f * static_cast<float>(look.swings) * 3.14159265f;
  const eng::Vec2 home = target.transform.localPosition;
  eng::Handle<eng::GameObject> h = target.handle();
  auto place = [h, home, pixels, turns](float t) {
    // A sine whose swing shrinks to nothing at t = 1. With 2 swings of 10 pixels, t = 0.125 gives
    // +8.75 and t = 0.375 gives -6.25.
    if (eng::GameObject* o = h.get())
      o->transform.localPosition = home + eng::Vec2{std::sin(t * turns) * pixels * (1.f - t), 0};
  };
  // The swing and its fading are already in `place`, so progress must run linearly to keep the
  // swings even.
  eng::Tween::Value(target, 0.f, 1.f, look.seconds, place)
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
    // Clearing the wait makes the first puff appear on the first frame the food is burnt.
    wait_ = 0;
    return;
  }
  wait_ -= eng::Time::deltaTime();
  if (wait_ > 0) return;
  // Time overshot is not carried over: with `every` at 0.5 and frames of 0.2 s, puffs come 0.6 s
  // apart.
  wait_ = every;
  // Each puff leaves a little to one side of the last, grows, drifts up and thins out.
  const FeedbackLook::Smoke& look = FeedbackData().smoke;
  const auto side = [&look](int i) {
    return look.sides[static_cast<size_t>(i) % look.sides.size()];
  };
  // The counter moves on here, so the drift in the last line uses the next step. With sides -10,
  // 0, 10 the first puff starts at -10 and drifts 0; the second starts at 0 and drifts 5.
  eng::Vec2 at = from + eng::Vec2{side(puffs_++), 0};
  eng::GameObject& o = gameObject().AddChild("Smoke");
  o.transform.localPosition = at;
  o.transform.size = {look.size, look.size};
  o.transform.localScale = {look.startScale, look.startScale};
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = sprite;
  img.raycastTarget = false;
  eng::Tween::Scale(o, {look.endScale, look.endScale}, look.motion.seconds);
  Play(o, at, {side(puffs_) * 0.5f, look.motion.rise}, look.motion);
}

}  // namespace fe
