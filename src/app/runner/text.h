// Splitting command lines into words: blanks separate words, "double quotes" keep
// blanks inside a word (\" and \\ escape), '#' outside quotes starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Words {
  std::vector<std::string> words;
  std::vector<bool> quoted;  // per word: written in quotes
  std::string error;         // non-empty when the line cannot be split
};

Words SplitWords(const std::string& line);
// The word as it would be written back: quoted when it has blanks, quotes or '#'.
std::string QuoteWord(const std::string& w);
// The text in double quotes, with quotes, backslashes and newlines escaped.
std::string Quoted(const std::string& w);

// The whole word as a number (an embedded NUL or anything after it is refused);
// ParseNumber refuses what is not finite.
std::optional<long long> ParseInt(const std::string& s);
std::optional<unsigned long long> ParseUnsigned(const std::string& s);
std::optional<double> ParseNumber(const std::string& s);

// What scripts and recordings may say: a run that ends, taps at real places, and
// only values the store accepts. Anything else is a malformed line.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr long long kMaxFrames = 1'000'000;
inline constexpr double kMaxCoordinate = 1e6;  // design units; the screen is 1280 x 720
inline constexpr double kAnyFloat = 1e39;  // no limit but the float's own
// A number that reads as a finite float and lies within +-limit.
std::optional<float> ParseFloatWithin(const std::string& s, double limit);
// A key the preference store takes (1 to 256 characters).
bool UsablePrefKey(const std::string& key);
// Shortest text that reads back as the same float.
std::string FormatFloat(float f);

}  // namespace app
