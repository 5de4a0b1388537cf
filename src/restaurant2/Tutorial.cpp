/*
 * Switches the tutorial's panels and keeps the shared isTutorial flag in step with them:
 * Activetutorial raises it with no panel chosen, ActivePanel swaps the visible one, and
 * CompleteTutorial lowers it and adds one to the stored tutorial1 count.
 */
#include "restaurant2/Tutorial.h"

#include "core/Keys.h"

namespace r2 {

namespace {

void Show(const eng::Handle<eng::GameObject>& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}

}  // namespace

void tutorialsRes2::Awake() {
  isTutorial = false;
  _active = -1;
  if (auto* p = TutorialParent.get()) p->SetActive(false);
  // A living earlier instance keeps its place.
  if (!m_Instance || m_Instance.get() == this) m_Instance = handle<tutorialsRes2>();
}

void tutorialsRes2::Activetutorial() {
  isTutorial = true;
  for (auto& p : tutorialPanels) Show(p, false);
  _active = -1;
  Show(TutorialParent, true);
}

// An index outside the list, such as -1, just hides the panels.
void tutorialsRes2::ActivePanel(int index) {
  for (auto& p : tutorialPanels) Show(p, false);
  _active = -1;
  if (index >= 0 && index < static_cast<int>(tutorialPanels.size())) {
    Show(tutorialPanels[index], true);
    _active = index;
  }
}

void tutorialsRes2::CompleteTutorial() {
  // Counts only while the tutorial runs.
  if (!isTutorial) return;
  // Lowered before counting, so a repeated call returns above and one run counts once.
  isTutorial = false;
  _active = -1;
  Show(TutorialParent, false);
  core::Keys::tutorial1.Set(core::Keys::tutorial1.Get() + 1);
}

}  // namespace r2
