/*
 * Sums the stored stars over both level ranges and keeps the first live counter registered.
 */
#include "frontend/StarManager.h"

#include "core/Keys.h"
#include "platform/prefs.h"

namespace fe {

eng::Handle<StarManager> StarManager::instance;

void StarManager::Count() {
  stars = 0;
  Res2 = 0;
  for (int n = 1; n <= ResturentTwoLevels; ++n) {
    int s = core::Keys::ReadRes2Star(n);
    stars += s;
    // Levels run upwards, so the last starred one stays: stars on 1, 2 and 5 give 5, whatever the
    // gaps.
    if (s > 0) Res2 = n;
  }
  Res1 = 0;
  for (int n = 1; n <= ResturentOneLevels; ++n) {
    int s = core::Keys::ReadStar(n);
    stars += s;
    if (s > 0) Res1 = n;
  }
  TotalStars = stars;
}

void StarManager::Awake() {
  Count();
  StarManager* registered = instance.get();
  if (registered && registered != this) {
    eng::Destroy(gameObject());
    return;
  }
  instance = handle<StarManager>();
  m_Instance = instance;
}

int StarManager::GetStars() {
  Count();
  return TotalStars;
}

}  // namespace fe
