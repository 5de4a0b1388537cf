// Autoplay players for the balance report: they play a level through the taps a person
// makes (each through the scene's own hit test) and pause `reaction` seconds of game
// time after every tap, as a player who needs that long to see what to do next.
#pragma once

#include <cstdint>

namespace bal {

struct Outcome {
  bool won = false;
  int stars = 0;  // the stars the level gives for this play (0 when lost)
  int coins = 0;  // coins earned in the level, tips included
  int taps = 0;
};

// Restaurant 1, level `level`: the first play (the level just unlocked, its new dish
// still to be introduced) or a replay (the level already won, every dish known).
Outcome PlayRes1(int level, bool replay, float reaction, std::uint64_t seed);

// Restaurant 2, level `level` at star tier `tier` (0..2: the stars already won), from
// the store a player reaching it would have: no upgrades, no boosters.
Outcome PlayRes2(int level, int tier, float reaction, std::uint64_t seed);

}  // namespace bal
