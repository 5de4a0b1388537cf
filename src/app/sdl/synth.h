// Sounds made at start: every effect clip of the kitchens and menus and one music
// loop, synthesised as 16-bit mono samples (no sound files are shipped).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

inline constexpr int kSynthRate = 22050;

// The clip names synthesised at start (the effect clips, "click" and "music").
std::vector<std::string> SynthClipNames();
// Samples of a named clip; an unknown name gets a short blip of its own pitch.
std::vector<std::int16_t> SynthClip(const std::string& name);
// A mono 16-bit WAV file image of the samples.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate = kSynthRate);

}  // namespace app
