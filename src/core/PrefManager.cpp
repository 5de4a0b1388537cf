/*
 * Registers an instance on waking and generates the station accessors from one macro, all going
 * straight to PlayerPrefs.
 */
#include "core/PrefManager.h"

#include "platform/prefs.h"

namespace core {

void PrefManager::Awake() {
  if (!instance) instance = handle<PrefManager>();
}

// The field argument is a string member, so its current text is the key. Unlike IntKey::Get, the
// getter returns the stored number unclamped.
#define COOK_PREF_PROPERTY(Name, field)                                             \
  int PrefManager::Get##Name() const { return eng::PlayerPrefs::GetInt(field, 0); } \
  void PrefManager::Set##Name(int value) { eng::PlayerPrefs::SetInt(field, value); }

COOK_PREF_PROPERTY(Res1Cooker, cooker)
COOK_PREF_PROPERTY(Res1Pan, pan)
COOK_PREF_PROPERTY(Res1Karahi, karahi)
COOK_PREF_PROPERTY(Res1Chopping, chopping)
COOK_PREF_PROPERTY(Res1Marinate, marinate)
COOK_PREF_PROPERTY(Res1FryStove, fryStove)
COOK_PREF_PROPERTY(Res1Plates, plates)

#undef COOK_PREF_PROPERTY

}  // namespace core
