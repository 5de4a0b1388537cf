// The pop-in pattern every front-end panel shares: its parts start at scale 0 and
// grow to full size one after another, each part by its own timed call; card lists
// pop one card after another, 0.05 s apart. Panels animate in real time by default
// so that they also play over a paused level (game speed 0).
#pragma once

#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/tween.h"

namespace fe {

using Part = eng::Handle<eng::GameObject>;

// Gap between two cards of a card pop.
inline constexpr float kCardPopGap = 0.05f;
// Duration of one part's pop-in where a panel gives no other.
inline constexpr float kPartPopTime = 0.2f;

// Sets the part's scale to `scale` at once; an absent part is skipped.
void SetPartScale(const Part& part, float scale);
inline void ResetPart(const Part& part) { SetPartScale(part, 0.f); }
void ShowPart(const Part& part);
void HidePart(const Part& part);
// Stops the part's running scale animations where they are: a panel opened again
// while its close still shrinks it first stops the close, so every part grows back.
void StopPart(const Part& part);

// Lets the tween library scale the part to `to` (both axes). Returns an empty ref
// when the part is absent.
eng::TweenRef ScalePart(const Part& part, float to, float duration,
                        eng::Ease ease = eng::Ease::Default, bool realTime = true);

// Schedules the timed call `name` on `owner`: after `delay` the part grows to full
// size over `duration`.
void SchedulePop(eng::Component& owner, const std::string& name, float delay, Part part,
                 float duration = kPartPopTime, bool realTime = true);

// Card pop: every card to scale 0 at once, then card i grows to full size over
// `fadeTime` starting i × 0.05 s later. A second pop started while one runs runs
// alongside it.
void CardPop(const std::vector<Part>& cards, float fadeTime, eng::Ease ease, bool realTime = true);

// A panel with its own list of parts: resets them the first time it becomes active
// and pops them in whenever Play() is called (or at every activation when
// `playOnEnable` is set). For panels that need no operations of their own.
class PopIn : public eng::Behaviour<PopIn> {
 public:
  struct Step {
    Part part;
    float delay = 0.f;
    float duration = kPartPopTime;
    eng::Ease ease = eng::Ease::Default;
  };
  std::vector<Step> steps;
  bool playOnEnable = true;
  bool realTime = true;

  void OnEnable() override;
  // Shows every part and schedules its pop-in ("Pop0", "Pop1", ... by step).
  void Play();
  // Shrinks every part to 0 over `duration` and hides this object afterwards.
  void Close(float duration = kPartPopTime);

 private:
  bool reset_ = false;
  int serial_ = 0;
};

}  // namespace fe
