// Pieces of the two scenes of the tap kitchen.
#pragma once

#include "platform/object.h"

namespace r2 {

// Hides its object a moment after it is shown (the coin effect at a payment).
class AutoHide : public eng::Behaviour<AutoHide> {
 public:
  float seconds = 0.8f;
  void OnEnable() override;
};

void RegisterMapScene();    // "LevelSectionRes2"
void RegisterLevelScene();  // "GamePlay_Res2"

}  // namespace r2
