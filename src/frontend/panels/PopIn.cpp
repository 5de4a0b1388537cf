/*
 * Supplies the scale, show and stop helpers for panel parts, and a panel component that runs a
 * list of steps. The helpers skip absent parts. In PopIn, Play() and Close() share serial_, so the
 * newest call decides whether the object gets hidden.
 */
#include "frontend/panels/PopIn.h"

#include <algorithm>

namespace fe {

void SetPartScale(const Part& part, float scale) {
  if (auto* p = part.get()) p->transform.localScale = {scale, scale};
}

void ShowPart(const Part& part) {
  if (auto* p = part.get()) p->SetActive(true);
}

void HidePart(const Part& part) {
  if (auto* p = part.get()) p->SetActive(false);
}

void StopPart(const Part& part) {
  if (auto* p = part.get()) eng::Tween::Kill(*p);
}

eng::TweenRef ScalePart(const Part& part, float to, float duration, eng::Ease ease, bool realTime) {
  auto* p = part.get();
  if (!p) return {};
  return eng::Tween::Scale(*p, {to, to}, duration).SetEase(ease).SetIgnoreTimeScale(realTime);
}

void SchedulePop(eng::Component& owner, const std::string& name, float delay, Part part,
                 float duration, bool realTime) {
  // The handle is copied into the callback and looked up when the delay is over.
  owner.Invoke(
      name, delay,
      [part, duration, realTime] { ScalePart(part, 1.f, duration, eng::Ease::Default, realTime); },
      realTime ? eng::TimeKind::Real : eng::TimeKind::Game);
}

void CardPop(const std::vector<Part>& cards, float fadeTime, eng::Ease ease, bool realTime) {
  // Zeroed before any growth starts, so waiting cards do not show at full size.
  for (const auto& c : cards) ResetPart(c);
  float delay = 0.f;
  for (const auto& c : cards) {
    // An absent card yields an empty ref, which has no tween to delay.
    if (auto ref = ScalePart(c, 1.f, fadeTime, ease, realTime); ref.id() != 0 && delay > 0.f)
      ref.SetDelay(delay);
    // Absent cards use up their slot too: index 3 starts at 0.15 s either way.
    delay += kCardPopGap;
  }
}

void PopIn::OnEnable() {
  if (!reset_) {
    reset_ = true;
    for (auto& s : steps) ResetPart(s.part);
  }
  if (playOnEnable) Play();
}

void PopIn::Play() {
  ++serial_;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Copied so the callback keeps these values even if `steps` changes before it runs.
    const Step s = steps[i];
    StopPart(s.part);
    ShowPart(s.part);
    Invoke(
        "Pop" + std::to_string(i), s.delay,
        [s, rt = realTime] { ScalePart(s.part, 1.f, s.duration, s.ease, rt); },
        realTime ? eng::TimeKind::Real : eng::TimeKind::Game);
  }
}

void PopIn::Close(float duration) {
  const int serial = ++serial_;
  for (auto& s : steps) ScalePart(s.part, 0.f, duration, eng::Ease::Default, realTime);
  Invoke(
      "Close", duration,
      [this, serial] {
        // A Play() or a second Close() during the shrink raises serial_, and this older callback
        // then leaves the object active.
        if (serial_ == serial) gameObject().SetActive(false);
      },
      realTime ? eng::TimeKind::Real : eng::TimeKind::Game);
}

}  // namespace fe
