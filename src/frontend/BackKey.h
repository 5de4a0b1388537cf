// The back key (Escape on the desktop, the back button of a phone) presses the button
// this component sits on, while that button is shown, interactable and not covered
// at its centre: on a level the pause button, once the pause panel covers it, the
// panel's resume button. At most one button takes a press.
#pragma once

#include "platform/object.h"

namespace fe {

class BackKey : public eng::Behaviour<BackKey> {
 public:
  void Update() override;
};

}  // namespace fe
