/*
 * Passes sound requests to whichever sound controller is current; it is looked up on each call, so
 * no pointer outlives its scene.
 */
#include "restaurant1/Sound.h"

#include "frontend/sound/sound_controller.h"

namespace r1::Sound {

void PlayOneShot(const std::string& clip) {
  if (auto* s = fe::SoundController::instance.get()) s->PlayOneShot(clip);
}
void Startplay() {
  if (auto* s = fe::SoundController::instance.get()) s->Startplay();
}
void StopSound() {
  if (auto* s = fe::SoundController::instance.get()) s->StopSound();
}
void ResumeSound() {
  if (auto* s = fe::SoundController::instance.get()) s->ResumeSound();
}
void PauseLooper() {
  if (auto* s = fe::SoundController::instance.get()) s->PauseLooper();
}
// Goes through the button script, not through the controller lookup used above.
void Click() { fe::ButtonScript::ClickCurrent(); }

}  // namespace r1::Sound
