// Recordings of a run: the seed, the wall-clock start, the starting scene and
// store, then every input and scripted change with the frame it was applied before.
// Replaying it from the same start reaches the same state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "platform/types.h"

namespace app {

struct InputEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, PrefSet, PrefDel, Seed, Load, Pause };
  long frame = 0;  // applied just before this frame runs (0 = the first)
  Kind kind = Kind::Down;
  eng::Vec2 point;
  std::string name;          // key name, pref key or scene
  eng::PrefValue value = 0;  // PrefSet
  std::uint64_t number = 0;  // Seed; Pause: 1 paused, 0 resumed
};

struct Recording {
  std::uint64_t seed = 1;
  std::int64_t clockMs = 0;  // wall clock at the first frame, ms since the epoch
  std::string scene;         // the scene the run started at
  std::vector<std::pair<std::string, eng::PrefValue>> store;  // the starting store
  std::vector<InputEvent> events;  // by frame, in the order they happened
  long frames = 0;                 // frames run in total
};

std::string WriteRecording(const Recording& r);
// Parses a recording; on failure returns false with the line and reason in `error`.
bool ParseRecording(const std::string& text, Recording& out, std::string& error);

}  // namespace app
