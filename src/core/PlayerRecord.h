// Helpers over the player record that several screens share.
#pragma once

#include <cstddef>

namespace core {

// The launch scene's first-run defaults: "unlockedLevels" = 1 and "totalGems" = 0,
// each only when absent. Every other key relies on its readers' defaults.
void WriteFirstRunDefaults();

// A stored value used as an index into a table of `size` entries (a tier, a level, a
// plate count, a star tier), clamped into [0, size - 1] where it is used. The store is
// never rewritten. An empty table (size 0) yields 0: check for emptiness first.
std::size_t ClampIndex(int value, std::size_t size);

// "PlayerXP" as a limit: absent or below 1 reads as 1.
int PlayerXPLimit();

}  // namespace core
