/*
 * Pops in the six parts of a dialog each time its object is enabled. OnEnable schedules six named
 * timed calls, and each one starts a 0.8 s growth to full size on the same clock as its delay.
 * OnClickNo shrinks the panel but does not deactivate it.
 */
#include "frontend/panels/ExitTweening.h"

namespace fe {

void ExitTweening::OnEnable() {
  if (!reset_) {
    reset_ = true;
    for (Part* p : {&panel, &popUp, &header, &textBG, &no, &yes}) ResetPart(*p);
  }
  // A shrink from OnClickNo may still be running and would work against the new growth. Parts then
  // grow from the scale they stopped at.
  for (Part* p : {&panel, &popUp, &header, &textBG, &no, &yes}) StopPart(*p);
  ShowPart(panel);
  const auto kind = realTime ? eng::TimeKind::Real : eng::TimeKind::Game;
  Invoke(
      "OpenPanel", 0.1f, [this] { OpenPanel(); }, kind);
  Invoke(
      "OpenPopup", 0.3f, [this] { OpenPopup(); }, kind);
  Invoke(
      "OpenHeader", 0.5f, [this] { OpenHeader(); }, kind);
  Invoke(
      "OpenTextBG", 0.7f, [this] { OpenTextBG(); }, kind);
  Invoke(
      "OpenNo", 0.9f, [this] { OpenNo(); }, kind);
  Invoke(
      "OpenYes", 0.11f, [this] { OpenYes(); }, kind);
}

void ExitTweening::OnClickNo() { ScalePart(panel, 0.f, kPopTime, eng::Ease::Default, realTime); }

void ExitTweening::OpenPanel() { ScalePart(panel, 1.f, kPopTime, eng::Ease::Default, realTime); }
void ExitTweening::OpenPopup() { ScalePart(popUp, 1.f, kPopTime, eng::Ease::Default, realTime); }
void ExitTweening::OpenHeader() { ScalePart(header, 1.f, kPopTime, eng::Ease::Default, realTime); }
void ExitTweening::OpenTextBG() { ScalePart(textBG, 1.f, kPopTime, eng::Ease::Default, realTime); }
void ExitTweening::OpenNo() { ScalePart(no, 1.f, kPopTime, eng::Ease::Default, realTime); }
void ExitTweening::OpenYes() { ScalePart(yes, 1.f, kPopTime, eng::Ease::Default, realTime); }

}  // namespace fe
