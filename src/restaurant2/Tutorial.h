// The guided tutorial of the first Restaurant 2 levels: a parent of panels shown
// one at a time, and the process-wide flag the level session reads.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace r2 {

class tutorialsRes2 : public core::Singleton<tutorialsRes2> {
 public:
  static inline bool isTutorial = false;

  std::vector<eng::Handle<eng::GameObject>> tutorialPanels;
  eng::Handle<eng::GameObject> TutorialParent;

  void Awake() override;
  int ExecutionOrder() const override { return -200; }

  void Activetutorial();
  void ActivePanel(int index);
  void CompleteTutorial();
  // The panel shown, or -1.
  int activePanel() const { return _active; }

 private:
  int _active = -1;
};

}  // namespace r2
