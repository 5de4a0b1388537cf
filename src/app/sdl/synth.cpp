/*
 * Computes sound effects and two looping tunes as 16-bit mono samples, from notes described by
 * pitch, wave shape and envelope. SynthClip turns a name into a list of notes, a Mixer sums them
 * into one buffer of doubles, and Take scales that buffer to integers once the notes are in. The
 * tunes go through Play, which lays drone, melody and drums on a beat grid before the same last
 * step. Each Mixer starts from the same noise seed and nothing else varies, so a name gives the
 * same samples on every call. WavBytes stands apart and wraps finished samples in a WAV header.
 */
#include "app/sdl/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace app {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kClipPeak = 0.5;  // -6 dB of headroom

// Sizzle: hiss with the low end taken out and the crackle of oil drops in it.
enum class Wave { Sine, Square, Triangle, Noise, Pluck, Sizzle };

// Filled by position throughout, so a field added or moved in the middle silently shifts the
// values of the recipes below.
struct Note {
  double start, length;  // seconds
  double from, to;       // Hz, glides from -> to
  Wave wave;
  double volume;
  double decay = 8;  // exponential decay rate per second (0 = flat)
};

struct Mixer {
  std::vector<double> buf;
  std::uint32_t noise = 0x12345u;
  // The extra sample makes up for the fraction lost in the cast and keeps the buffer from being
  // empty.
  explicit Mixer(double seconds) : buf(static_cast<size_t>(seconds * kSynthRate) + 1, 0.0) {}
  // A xorshift generator: a nonzero state never becomes zero, so the seed must not be 0 or the
  // noise would go silent. The low 16 bits map onto -1..1: 0 gives -1 and 65535 gives 65535 /
  // 32767.5 - 1 = 1.
  double Noise() {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return (noise & 0xffff) / 32767.5 - 1.0;
  }
  // Adds one note on top of what the buffer holds, so overlapping notes mix. Samples beyond the
  // end of the buffer are dropped without a fade, so a clip's length should cover the end of its
  // last note.
  void Add(const Note& n) {
    size_t s0 = static_cast<size_t>(n.start * kSynthRate);
    size_t len = static_cast<size_t>(n.length * kSynthRate);
    double phase = 0, last = 0, low = 0, pop = 0;
    for (size_t i = 0; i < len && s0 + i < buf.size(); ++i) {
      double t = static_cast<double>(i) / kSynthRate;
      // Runs from 0 on the first sample to 1 on the last, so the glide ends exactly on n.to; a
      // note of one sample would otherwise divide by zero.
      double k = len > 1 ? static_cast<double>(i) / (len - 1) : 0;
      double f = n.from + (n.to - n.from) * k;
      // Phase is counted in turns and summed sample by sample. Computing it as f * t instead would
      // bend the pitch wrongly during a glide, since a change of f would also apply to the time
      // already played.
      phase += f / kSynthRate;
      double p = phase - std::floor(phase), v = 0;
      switch (n.wave) {
        case Wave::Sine:
          v = std::sin(2 * kPi * p);
          break;
        case Wave::Square:
          v = p < 0.5 ? 0.6 : -0.6;
          break;
        case Wave::Triangle:
          // Starts at its peak: p = 0 gives 1, p = 0.5 gives -1 and p near 1 is back at 1. The
          // attack below hides the jump at the start of the note.
          v = 4 * std::fabs(p - 0.5) - 1;
          break;
        case Wave::Noise:
          // Each sample keeps 0.6 of the previous one, which dulls the hiss. Noise and Sizzle
          // never read p, so their from and to have no effect on the sound.
          v = last = 0.6 * last + 0.4 * Noise();
          break;
        case Wave::Sizzle: {
          double n0 = Noise();
          low = 0.92 * low + 0.08 * n0;  // what is taken out: the rumble under the hiss
          last = 0.5 * last + 0.5 * (n0 - low);
          // The test matches about one sample in 1024. The pop then halves roughly every 138
          // samples (0.995 to the 138th is about 0.5), and a new one restarts it at 1 instead of
          // adding to it.
          if ((noise & 0x3ff) == 7) pop = 1.0;  // now and then an oil drop pops
          pop *= 0.995;
          v = 0.55 * last * (0.75 + 0.25 * std::sin(2 * kPi * 5.3 * t)) + 0.6 * pop * n0;
          break;
        }
        case Wave::Pluck:
          // The overtone an octave up fades by exp(-20t), to about 0.14 after 0.1 s, so the note
          // starts bright and mellows like a string.
          v = std::sin(2 * kPi * p) + 0.5 * std::sin(4 * kPi * p) * std::exp(-t * 20);
          break;
      }
      // A 4 ms rise and a 10 ms fall bring both ends of a note close to zero, which avoids clicks.
      // Decay multiplies in between: a rate of 8 leaves about 0.45 after 0.1 s.
      double attack = std::min(1.0, t / 0.004);
      double release = std::min(1.0, (n.length - t) / 0.01);
      double env = attack * std::max(0.0, release) * (n.decay > 0 ? std::exp(-t * n.decay) : 1.0);
      buf[s0 + i] += v * env * n.volume;
    }
  }
  // Every clip peaks at most at half of full scale, so that the several that play
  // together stay clear of clipping; the mixer's limiter catches the rest.
  std::vector<std::int16_t> Take() const {
    double peak = 0;
    for (double v : buf) peak = std::max(peak, std::fabs(v));
    // Only ever turns a clip down: a peak of 0.8 gets a gain of 0.625, while a peak of 0.3 stays
    // as it is. Silence takes the gain of 1, so there is no division by zero.
    const double gain = peak > kClipPeak ? kClipPeak / peak : 1.0;
    std::vector<std::int16_t> out(buf.size());
    for (size_t i = 0; i < buf.size(); ++i)
      out[i] = static_cast<std::int16_t>(std::clamp(buf[i] * gain, -1.0, 1.0) * 32767);
    return out;
  }
};

// Equal temperament with note 69 at 440 Hz; 12 steps double the frequency, so 81 is 880 Hz and 60
// is about 261.6 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Quick rising or falling arpeggio.
std::vector<Note> Arp(std::initializer_list<int> notes, double step, Wave w, double vol,
                      double len = 0.18) {
  std::vector<Note> v;
  int i = 0;
  for (int n : notes) {
    // Notes start a step apart but last len, so they overlap when len is longer than step. With a
    // step of 0.1 and the default 0.18, the second note starts at 0.1 s and the first ends at 0.18
    // s.
    v.push_back({i * step, len, Midi(n), Midi(n), w, vol, 6});
    ++i;
  }
  return v;
}

using Recipe = std::function<std::vector<Note>()>;

// Maps a clip name to its length in seconds and a function that builds its notes. The map is made
// on the first call and then shared; the notes are built anew each time a clip is asked for.
const std::map<std::string, std::pair<double, Recipe>>& Recipes() {
  static const std::map<std::string, std::pair<double, Recipe>> r = {
      {"click",
       {0.06,
        [] {
          return std::vector<Note>{{0, 0.05, 1800, 1200, Wave::Sine, 0.5, 60}};
        }}},
      {"FailedClip",
       {1.3,
        [] {
          return Arp({67, 63, 60, 55}, 0.25, Wave::Triangle, 0.5, 0.5);
        }}},
      {"CompleteClip",
       {1.4,
        [] {
          auto v = Arp({60, 64, 67, 72}, 0.13, Wave::Square, 0.25, 0.3);
          // Starts at 0.52 s, four steps of 0.13 after the first note, so it follows the run in
          // time. It ends at 1.32 s, inside the 1.4 s clip.
          v.push_back({0.52, 0.8, Midi(76), Midi(76), Wave::Triangle, 0.45, 3});
          return v;
        }}},
      {"Achievement",
       {0.9,
        [] {
          return Arp({72, 76, 79, 84, 88}, 0.07, Wave::Sine, 0.45, 0.4);
        }}},
      {"happy",
       {0.45,
        [] {
          return Arp({64, 68, 71}, 0.09, Wave::Triangle, 0.5);
        }}},
      {"happywomen",
       {0.45,
        [] {
          return Arp({71, 75, 78}, 0.08, Wave::Triangle, 0.5);
        }}},
      {"ExcitedMale",
       {0.6,
        [] {
          return Arp({60, 67, 72, 67, 72}, 0.08, Wave::Square, 0.25);
        }}},
      {"ExcitedFemale",
       {0.6,
        [] {
          return Arp({72, 79, 84, 79, 84}, 0.08, Wave::Square, 0.22);
        }}},
      {"angry",
       {0.5,
        [] {
          return std::vector<Note>{{0, 0.45, 180, 110, Wave::Square, 0.35, 2}};
        }}},
      {"angrywomen",
       {0.5,
        [] {
          return std::vector<Note>{{0, 0.45, 330, 200, Wave::Square, 0.3, 2}};
        }}},
      {"cutting",
       {0.6,
        [] {
          std::vector<Note> v;
          // Four separate bursts at 0, 0.15, 0.3 and 0.45 s; the steep decay of 40 makes each one
          // a short chop.
          for (int i = 0; i < 4; ++i) v.push_back({i * 0.15, 0.05, 900, 700, Wave::Noise, 0.7, 40});
          return v;
        }}},
      {"marinate",
       {0.5,
        [] {
          return std::vector<Note>{{0, 0.45, 300, 500, Wave::Noise, 0.35, 4}};
        }}},
      {"turn",
       {0.15,
        [] {
          return std::vector<Note>{{0, 0.12, 500, 900, Wave::Sine, 0.5, 20}};
        }}},
      {"Coins",
       {0.35,
        [] {
          return Arp({83, 88}, 0.07, Wave::Square, 0.25, 0.25);
        }}},
      {"severd",
       {0.3,
        [] {
          return Arp({69, 76}, 0.08, Wave::Sine, 0.45);
        }}},
      {"ready",
       {0.3,
        [] {
          return Arp({76, 81}, 0.1, Wave::Sine, 0.45);
        }}},
      {"tick",
       {0.12,
        [] {
          return std::vector<Note>{{0, 0.1, 2400, 2400, Wave::Sine, 0.45, 40}};
        }}},
      {"fry",
       {1.0,
        [] {
          // No decay, so the sizzle holds its level for the whole second apart from the short
          // fades at both ends.
          return std::vector<Note>{{0, 1.0, 0, 0, Wave::Sizzle, 0.35, 0}};
        }}},
      {"burn",
       {0.8,
        [] {
          return std::vector<Note>{{0, 0.75, 0, 0, Wave::Sizzle, 0.5, 2}};
        }}},
      // The daily reward: a bright rising run and a chime.
      {"claim",
       {0.9,
        [] {
          auto v = Arp({67, 71, 74, 79}, 0.06, Wave::Triangle, 0.4, 0.2);
          v.push_back({0.26, 0.6, Midi(86), Midi(86), Wave::Sine, 0.45, 4});
          return v;
        }}},
      // A purchase: the till's two-note ring.
      {"purchase",
       {0.5,
        [] {
          return std::vector<Note>{{0, 0.12, Midi(88), Midi(88), Wave::Square, 0.2, 20},
                                   {0.1, 0.35, Midi(93), Midi(93), Wave::Sine, 0.45, 7}};
        }}},
      // A star landing on the level-end panel: a thump and a sparkle.
      {"star",
       {0.45,
        [] {
          return std::vector<Note>{{0, 0.12, 220, 90, Wave::Sine, 0.6, 25},
                                   {0.03, 0.35, Midi(96), Midi(100), Wave::Sine, 0.3, 9}};
        }}},
      // A wrong tap: soft and low, never harsh.
      {"wrong",
       {0.3,
        [] {
          return std::vector<Note>{{0, 0.12, 330, 300, Wave::Triangle, 0.35, 14},
                                   {0.12, 0.16, 262, 240, Wave::Triangle, 0.35, 14}};
        }}},
      {"platePick",
       {0.15,
        [] {
          return std::vector<Note>{{0, 0.12, 1200, 1500, Wave::Triangle, 0.4, 25}};
        }}},
      {"FoodReady",
       {0.5,
        [] {
          return Arp({79, 84, 91}, 0.09, Wave::Sine, 0.45, 0.3);
        }}},
      {"footStep",
       {0.12,
        [] {
          return std::vector<Note>{{0, 0.1, 140, 70, Wave::Sine, 0.6, 30}};
        }}},
      {"trash",
       {0.4,
        [] {
          return std::vector<Note>{{0, 0.35, 700, 150, Wave::Noise, 0.55, 6}};
        }}},
      {"orderServe",
       {0.35,
        [] {
          return Arp({67, 72, 76}, 0.06, Wave::Triangle, 0.45);
        }}},
      {"itemtap",
       {0.1,
        [] {
          return std::vector<Note>{{0, 0.08, 900, 1300, Wave::Sine, 0.45, 30}};
        }}},
      {"BoosterStart",
       {0.7,
        [] {
          auto v = std::vector<Note>{{0, 0.4, 300, 1200, Wave::Square, 0.22, 1}};
          auto a = Arp({84, 88}, 0.1, Wave::Sine, 0.4);
          // Arp counts from zero, so its notes are moved to 0.35 and 0.45 s, where the first
          // overlaps the last 0.05 s of the sweep.
          for (auto& n : a) n.start += 0.35;
          v.insert(v.end(), a.begin(), a.end());
          return v;
        }}},
      {"BoosterEnd",
       {0.6,
        [] {
          return std::vector<Note>{{0, 0.55, 1000, 250, Wave::Square, 0.22, 2}};
        }}},
  };
  return r;
}

// A loop of 32 beats: a drone on a root and its fifth, a plucked tune of one note a beat
// (with an octave-low echo on every other off-beat when asked) and a drum pattern; the end
// meets the start.
struct Groove {
  double beat;
  int root, fifth;
  double rootVolume, fifthVolume;
  std::array<int, 32> tune;
  // noteShare is the part of a beat that a tune note sounds; below 1 it leaves a gap before the
  // next note and keeps the last one inside the loop.
  double noteShare, tuneVolume, tuneDecay;
  bool lowEcho;
  // Called once per beat with the beat's index, its start in seconds and its length. A plain
  // function pointer, so the lambdas given for it cannot capture anything.
  void (*drum)(Mixer& m, int i, double t, double beat);
};

std::vector<std::int16_t> Play(const Groove& g) {
  const int beats = static_cast<int>(g.tune.size());
  Mixer m(beats * g.beat);
  // The drones are struck again every 8 beats, four times in 32 beats, each lasting exactly one
  // bar. Their fades fall on the bar lines, so the seam of the loop sounds like the other bar
  // changes.
  for (int bar = 0; bar < beats / 8; ++bar) {
    double t0 = bar * 8 * g.beat;
    m.Add({t0, 8 * g.beat, Midi(g.root), Midi(g.root), Wave::Triangle, g.rootVolume, 0.1});
    m.Add({t0, 8 * g.beat, Midi(g.fifth), Midi(g.fifth), Wave::Sine, g.fifthVolume, 0.1});
  }
  for (int i = 0; i < beats; ++i) {
    const double t = i * g.beat, f = Midi(g.tune[i]);
    m.Add({t, g.beat * g.noteShare, f, f, Wave::Pluck, g.tuneVolume, g.tuneDecay});
    // The echo sits half a beat after beats 0, 2, 4 and so on; halving the frequency puts it an
    // octave lower, at half the volume.
    if (g.lowEcho && i % 2 == 0)
      m.Add({t + g.beat / 2, g.beat * 0.4, f / 2, f / 2, Wave::Pluck, g.tuneVolume / 2, 9});
    g.drum(m, i, t, g.beat);
  }
  return m.Take();
}

// About 9.6 s of a light street-market groove: a plucked pentatonic tune over a hand drum.
std::vector<std::int16_t> Music() {
  static const Groove g{0.3,
                        45,
                        52,
                        0.12,
                        0.08,
                        {69, 72, 74, 76, 74, 72, 69, 67, 69, 72, 76, 79, 76, 74, 72, 74,
                         76, 79, 81, 79, 76, 74, 72, 69, 67, 69, 72, 74, 72, 69, 67, 69},
                        0.95,
                        0.22,
                        5,
                        false,
                        [](Mixer& m, int i, double t, double beat) {
                          // Every fourth beat gets a deeper, louder stroke falling from 110 to 60
                          // Hz; the others fall from 160 to 120 Hz. A soft tick of noise follows
                          // each one half a beat later.
                          bool strong = i % 4 == 0;
                          m.Add({t, 0.2, strong ? 110.0 : 160.0, strong ? 60.0 : 120.0, Wave::Sine,
                                 strong ? 0.5 : 0.3, 18});
                          m.Add({t + beat / 2, 0.05, 0, 0, Wave::Noise, 0.18, 50});
                        }};
  return Play(g);
}

// About 8.5 s for the second kitchen: a brighter, quicker tune in another mode over a
// tabla-like pattern.
std::vector<std::int16_t> MusicRes2() {
  static const Groove g{0.265,
                        50,
                        57,
                        0.11,
                        0.07,
                        {74, 76, 78, 81, 78, 76, 74, 73, 74, 78, 81, 83, 81, 78, 76, 78,
                         81, 83, 86, 83, 81, 78, 76, 74, 73, 74, 76, 78, 76, 74, 73, 74},
                        0.9,
                        0.2,
                        6,
                        true,
                        [](Mixer& m, int i, double t, double beat) {
                          // dha . ti ta | dha . ge na: deep strokes on 1 and 5.
                          int step = i % 8;
                          bool deep = step == 0 || step == 4;
                          m.Add({t, 0.22, deep ? 140.0 : 320.0, deep ? 70.0 : 260.0, Wave::Sine,
                                 deep ? 0.5 : 0.22, deep ? 14.0 : 30.0});
                          // Noise ticks come only after the fourth and eighth beats of a bar, each
                          // leading into the next deep stroke.
                          if (step == 3 || step == 7)
                            m.Add({t + beat / 2, 0.05, 0, 0, Wave::Noise, 0.16, 50});
                        }};
  return Play(g);
}

}  // namespace

std::vector<std::string> SynthClipNames() {
  std::vector<std::string> v;
  // Recipe names come out in the map's sorted order. The tunes are not in the map, so a new one
  // has to be added here as well as in SynthClip.
  for (auto& [name, r] : Recipes()) v.push_back(name);
  v.push_back("music");
  v.push_back("music_res2");
  return v;
}

std::vector<std::int16_t> SynthClip(const std::string& name) {
  if (name == "music") return Music();
  if (name == "music_res2") return MusicRes2();
  auto it = Recipes().find(name);
  if (it != Recipes().end()) {
    Mixer m(it->second.first);
    for (const Note& n : it->second.second()) m.Add(n);
    return m.Take();
  }
  // An unknown name still gets a sound of its own: a 32-bit FNV-1a hash, relying on unsigned
  // wrap-around, picks one of 24 semitones from note 60 up. For "a" the hash is 3826002220, which
  // leaves 4 modulo 24, so note 64 at about 330 Hz. Different names may share a pitch.
  unsigned h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  Mixer m(0.15);
  double f = Midi(60 + static_cast<int>(h % 24));
  m.Add({0, 0.14, f, f * 1.2, Wave::Triangle, 0.4, 15});
  return m.Take();
}

// Builds a canonical 44-byte header followed by the samples, as uncompressed 16-bit mono. Shifting
// the values out byte by byte gives the little-endian order WAV needs on any host.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& s, int rate) {
  std::vector<std::uint8_t> w;
  w.reserve(44 + s.size() * 2);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    w.push_back(static_cast<std::uint8_t>(v));
    w.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
  };
  std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 100
  // samples, bytes is 200, this field is 236 and the whole result is 244 bytes long.
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes per sample. This and the block size of 2 below must
  // change together with the channel count or sample width.
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(bytes);
  for (std::int16_t v : s) u16(static_cast<std::uint16_t>(v));
  return w;
}

}  // namespace app
