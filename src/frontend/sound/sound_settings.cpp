/*
 * Stores the sound and music switches as 1 or 0 in the preferences, where a missing key reads as
 * on.
 */
#include "frontend/sound/sound_settings.h"

#include "platform/prefs.h"

namespace fe {

namespace SoundSettings {
bool SoundOn() { return eng::PlayerPrefs::GetInt(kSoundKey, 1) != 0; }
bool MusicOn() { return eng::PlayerPrefs::GetInt(kMusicKey, 1) != 0; }
void SetSoundOn(bool on) { eng::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0); }
void SetMusicOn(bool on) { eng::PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0); }
}  // namespace SoundSettings

void SoundSettingBinding::Awake() {
  if (!toggle)
    if (auto* t = GetComponent<eng::Toggle>()) toggle = t->handle<eng::Toggle>();
  auto* t = toggle.get();
  if (!t) return;
  // Set before the listener is added, so showing the stored value does not trigger a write.
  t->SetIsOn(eng::PlayerPrefs::GetInt(key, 1) != 0);
  std::string k = key;
  t->onValueChanged.AddListener([k](bool on) { eng::PlayerPrefs::SetInt(k, on ? 1 : 0); });
}

}  // namespace fe
