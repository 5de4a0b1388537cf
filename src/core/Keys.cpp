#include "core/Keys.h"

#include "platform/prefs.h"

namespace core {

int IntKey::Get() const { return eng::PlayerPrefs::GetInt(str(), absent); }
int IntKey::Get(int readerDefault) const { return eng::PlayerPrefs::GetInt(str(), readerDefault); }
void IntKey::Set(int value) const { eng::PlayerPrefs::SetInt(str(), value); }
bool IntKey::Exists() const { return eng::PlayerPrefs::HasKey(str()); }

float FloatKey::Get() const { return eng::PlayerPrefs::GetFloat(str(), absent); }
float FloatKey::Get(float readerDefault) const {
  return eng::PlayerPrefs::GetFloat(str(), readerDefault);
}
void FloatKey::Set(float value) const { eng::PlayerPrefs::SetFloat(str(), value); }
bool FloatKey::Exists() const { return eng::PlayerPrefs::HasKey(str()); }

namespace Keys {

std::string Composite(std::string_view prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}

}  // namespace Keys
}  // namespace core
