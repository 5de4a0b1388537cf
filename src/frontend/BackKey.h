// The back key (Escape on the desktop, the back button of a phone) presses one of the
// buttons this component sits on: the topmost one that is shown, interactable and not
// covered at its centre. Panel close buttons carry it as well as a screen's own back
// or pause button, so the key closes the topmost open panel first and only with none
// open does the screen's back action; once the pause panel covers the pause button,
// the panel's resume button. At most one button takes a press.
#pragma once

#include "platform/object.h"

namespace fe {

class BackKey : public eng::Behaviour<BackKey> {
 public:
  void Update() override;

 private:
  bool Pressable();
};

// Gives the back key to every button under `root` that closes a panel, by the names
// the screens give such buttons ("CloseButton", "Close", "OkButton", "Ok", "NoButton").
// Screens call it once their objects are built.
void CloseButtonsTakeBackKey(eng::GameObject& root);

}  // namespace fe
