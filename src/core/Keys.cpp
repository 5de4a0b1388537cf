/*
 * Implements the typed keys directly over PlayerPrefs: each call goes to the store, with no value
 * cached in between.
 */
#include "core/Keys.h"

#include "platform/prefs.h"

namespace core {

int IntKey::Get() const { return Get(absent); }
int IntKey::Get(int readerDefault) const {
  const std::string key = str();
  // The test comes before the clamp so that the default escapes it: an absent unlockRes2Level read
  // with default 0 gives 0, where clamping into its range would give 1.
  if (!eng::PlayerPrefs::HasKey(key)) return readerDefault;
  return range.Clamp(eng::PlayerPrefs::GetInt(key, readerDefault));
}
// Nothing is clamped on writing; the range takes effect when the value is read back.
void IntKey::Set(int value) const { eng::PlayerPrefs::SetInt(str(), value); }
bool IntKey::Exists() const { return eng::PlayerPrefs::HasKey(str()); }

float FloatKey::Get() const { return Get(absent); }
float FloatKey::Get(float readerDefault) const {
  const std::string key = str();
  if (!eng::PlayerPrefs::HasKey(key)) return readerDefault;
  const float v = eng::PlayerPrefs::GetFloat(key, readerDefault);
  return v < lo ? lo : v > hi ? hi : v;
}
void FloatKey::Set(float value) const { eng::PlayerPrefs::SetFloat(str(), value); }
bool FloatKey::Exists() const { return eng::PlayerPrefs::HasKey(str()); }

namespace Keys {

std::string Composite(std::string_view prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}

// A stored 7 reads as 3 stars.
int ReadRes2Star(int level) { return kStars.Clamp(eng::PlayerPrefs::GetInt(Res2Star(level), 0)); }
int ReadStar(int level) { return kStars.Clamp(eng::PlayerPrefs::GetInt(Star(level), 0)); }

}  // namespace Keys
}  // namespace core
