// The restaurant choice of the main menu: the progress texts of the two restaurant
// cards, the pop of the choice panel and its cards, and the Restaurant 2 lock notice.
#pragma once

#include <string>
#include <vector>

#include "frontend/panels/PopIn.h"
#include "platform/widgets.h"

namespace fe {

class ModeSelectionTweening : public eng::Behaviour<ModeSelectionTweening> {
 public:
  static constexpr int kLevelsPerRestaurant = 15;

  eng::Handle<eng::Text> dirovLunchText, NashatText;
  Part panel;
  std::vector<Part> modes;  // the restaurant cards
  Part lockParentPopup, lockPanelPopup, lockPanelBackground, lockPanelText, lockPanelCloseButton;
  float fadeTime = 0.8f;
  bool realTime = true;

  // Levels completed out of 15 from an unlocked-level value: (value - 1) clamped to 0..15.
  static std::string ProgressText(int unlockedValue);

  // Scene load: the two progress texts; the lock notice's parts start at scale 0.
  void Start() override;
  // The choice panel grows in over 0.2 s and its cards pop one after another.
  void OnPlay();
  // Click sound; hides the choice panel.
  void Back();
  // Shows the lock notice at full size and pops its parts in (0.1 s, 0.3 s, 0.5 s,
  // 0.7 s), every time it is opened.
  void OnClickDirovNashta();
  // The lock notice shrinks to 0 over 0.2 s and is hidden once gone.
  void OnClickClose();

  void OpenPopup();
  void OpenBackground();
  void OpenText();
  void OpenCloseButton();

 private:
  int closeSerial_ = 0;
};

}  // namespace fe
