// The kitchen's effects and music go through the scene's sound controller; a scene
// without one stays silent.
#pragma once

#include <string>

namespace r1::Sound {

void PlayOneShot(const std::string& clip);
void Startplay();
void StopSound();
void ResumeSound();
void PauseLooper();
void Click();  // the button click sound

}  // namespace r1::Sound
