/*
 * Shared helpers that seed absent keys and keep stored numbers within usable bounds.
 */
#include "core/PlayerRecord.h"

#include <algorithm>

#include "core/Keys.h"

namespace core {

void WriteFirstRunDefaults() {
  if (!Keys::unlockedLevels.Exists()) Keys::unlockedLevels.Set(1);
  if (!Keys::totalGems.Exists()) Keys::totalGems.Set(0);
}

std::size_t ClampIndex(int value, std::size_t size) {
  // Negatives must go before the cast, which would make them huge: -1 gives 0, while 9 with size 4
  // gives 3.
  if (size == 0 || value <= 0) return 0;
  return std::min(static_cast<std::size_t>(value), size - 1);
}

int PlayerXPLimit() { return std::max(1, Keys::PlayerXP.Get()); }

}  // namespace core
