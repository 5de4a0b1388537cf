/*
 * Fills in the progress of the two restaurants, pops in the choice panel and runs the lock notice.
 * Start writes both texts once from the stored level values. Opening and closing the notice share
 * closeSerial_, so a hide scheduled by an earlier close cannot take away a notice that has been
 * opened again.
 */
#include "frontend/panels/ModeSelectionTweening.h"

#include <algorithm>

#include "core/Keys.h"
#include "frontend/sound/sound_controller.h"

namespace fe {

// The value counts one more than the levels done: 1 gives "0 / 15", 8 gives "7 / 15". Values below
// 1 also give 0, and values above 16 stay at 15.
std::string ModeSelectionTweening::ProgressText(int unlockedValue) {
  // Computed in 64 bits: the store is trusted, so a value may be INT_MIN.
  const long long done =
      std::clamp<long long>(static_cast<long long>(unlockedValue) - 1, 0, kLevelsPerRestaurant);
  return std::to_string(done) + " / " + std::to_string(kLevelsPerRestaurant);
}

void ModeSelectionTweening::Start() {
  if (auto* t = dirovLunchText.get()) t->text = ProgressText(core::Keys::unlockedLevels.Get());
  if (auto* t = NashatText.get())
    t->text = ProgressText(
        core::Keys::unlockRes2Level.Get(core::Keys::kUnlockRes2LevelAbsentForProgressText));
  for (Part* p : {&lockPanelPopup, &lockPanelBackground, &lockPanelText, &lockPanelCloseButton})
    ResetPart(*p);
}

void ModeSelectionTweening::OnPlay() {
  // OnPlay scales the panel but does not activate it; after Back() it has to be made active again
  // for the growth to be seen.
  ResetPart(panel);
  ScalePart(panel, 1.f, kPartPopTime, eng::Ease::Default, realTime);
  CardPop(modes, fadeTime, eng::Ease::InOutBounce, realTime);
}

void ModeSelectionTweening::Back() {
  ButtonScript::ClickCurrent();
  HidePart(panel);
}

void ModeSelectionTweening::OnClickDirovNashta() {
  // Outdates a pending hide: after a close with serial 1, reopening within 0.2 s makes it 2, and
  // the callback does nothing.
  ++closeSerial_;
  // A closed notice was left at scale 0: bring it back to full size before showing it.
  StopPart(lockParentPopup);
  // Set after the stop, since a running shrink would write its own scale over this one.
  SetPartScale(lockParentPopup, 1.f);
  ShowPart(lockParentPopup);
  for (Part* p : {&lockPanelPopup, &lockPanelBackground, &lockPanelText, &lockPanelCloseButton})
    ResetPart(*p);
  const auto kind = realTime ? eng::TimeKind::Real : eng::TimeKind::Game;
  Invoke(
      "OpenPopup", 0.1f, [this] { OpenPopup(); }, kind);
  Invoke(
      "OpenBackground", 0.3f, [this] { OpenBackground(); }, kind);
  Invoke(
      "OpenText", 0.5f, [this] { OpenText(); }, kind);
  Invoke(
      "OpenCloseButton", 0.7f, [this] { OpenCloseButton(); }, kind);
}

void ModeSelectionTweening::OnClickClose() {
  // Only the parent shrinks; the parts inside keep their own scale until the next opening zeroes
  // them.
  ScalePart(lockParentPopup, 0.f, kPartPopTime, eng::Ease::Default, realTime);
  const int serial = ++closeSerial_;
  Invoke(
      "HideLockNotice", kPartPopTime,
      [this, serial] {
        if (serial == closeSerial_) HidePart(lockParentPopup);
      },
      realTime ? eng::TimeKind::Real : eng::TimeKind::Game);
}

void ModeSelectionTweening::OpenPopup() {
  ScalePart(lockPanelPopup, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void ModeSelectionTweening::OpenBackground() {
  ScalePart(lockPanelBackground, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void ModeSelectionTweening::OpenText() {
  ScalePart(lockPanelText, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}
void ModeSelectionTweening::OpenCloseButton() {
  ScalePart(lockPanelCloseButton, 1.f, kPartPopTime, eng::Ease::Default, realTime);
}

}  // namespace fe
