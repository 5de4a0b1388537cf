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

std::optional<long long> ParseInt(const std::string& s);
std::optional<double> ParseNumber(const std::string& s);
// Shortest text that reads back as the same float.
std::string FormatFloat(float f);

}  // namespace app
