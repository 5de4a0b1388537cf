// The exit dialog of the main menu: its six parts pop in each time it is shown.
#pragma once

#include "frontend/panels/PopIn.h"

namespace fe {

class ExitTweening : public eng::Behaviour<ExitTweening> {
 public:
  Part panel, popUp, header, textBG, no, yes;
  bool realTime = true;
  static constexpr float kPopTime = 0.8f;

  // Each showing: show `panel` and schedule the six pop-ins (the first time all six
  // parts start at scale 0).
  void OnEnable() override;
  // `panel` shrinks to 0 over 0.8 s.
  void OnClickNo();

  void OpenPanel();
  void OpenPopup();
  void OpenHeader();
  void OpenTextBG();
  void OpenNo();
  void OpenYes();

 private:
  bool reset_ = false;
};

}  // namespace fe
