// The sound and music switches of the settings panel. Both are remembered in the
// store (1 = on, the default) and the front end's audio output honours them.
#pragma once

#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace fe {

namespace SoundSettings {
inline const std::string kSoundKey = "settingsSoundOn";
inline const std::string kMusicKey = "settingsMusicOn";
bool SoundOn();
bool MusicOn();
void SetSoundOn(bool on);
void SetMusicOn(bool on);
}  // namespace SoundSettings

// Binds a settings switch to one of the keys above: the switch shows the stored
// value at set-up and writes every change.
class SoundSettingBinding : public eng::Behaviour<SoundSettingBinding> {
 public:
  eng::Handle<eng::Toggle> toggle;  // own object when not wired
  std::string key = SoundSettings::kSoundKey;

  void Awake() override;
};

}  // namespace fe
