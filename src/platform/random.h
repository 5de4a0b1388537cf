// The one seeded random source of the game: every random choice goes through it,
// so a seed and the inputs reproduce a run.
#pragma once

#include <cstdint>

namespace eng::Random {

void Seed(std::uint64_t seed);
std::uint64_t seed();
int Range(int minInclusive, int maxExclusive);  // returns min when the range is empty
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1]

}  // namespace eng::Random
