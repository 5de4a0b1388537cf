/*
 * Splits lines into words, writes words back, and converts between words and numbers. SplitWords
 * undoes the quoting that QuoteWord and Quoted apply. The parsers take a whole word or return
 * nothing, and FormatFloat writes text that reads back as the same float.
 */
#include "app/runner/text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/prefs.h"

namespace app {

Words SplitWords(const std::string& line) {
  Words out;
  size_t i = 0, n = line.size();
  while (i < n) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    // This is reached at the start of a word, so a '#' inside one, as in a#b, belongs to the word.
    if (c == '#') break;
    std::string w;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < n) {
          // A backslash before n gives a newline; before another character it gives that
          // character.
          char e = line[i++];
          w += e == 'n' ? '\n' : e;
        } else {
          w += d;
        }
      }
      if (!closed) {
        out.error = "unterminated quote";
        return out;
      }
      // "a"b is refused instead of being read as two words.
      if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        out.error = "text directly after a closing quote";
        return out;
      }
      out.words.push_back(std::move(w));
      out.quoted.push_back(true);
      continue;
    }
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
      w += line[i++];
    out.words.push_back(std::move(w));
    out.quoted.push_back(false);
  }
  return out;
}

std::string QuoteWord(const std::string& w) {
  // An empty word needs quotes, or it would vanish when the line is split again.
  bool plain = !w.empty() && w.find_first_of(" \t\r\n\"#\\") == std::string::npos;
  return plain ? w : Quoted(w);
}

std::string Quoted(const std::string& w) {
  std::string q = "\"";
  for (char c : w) {
    if (c == '"' || c == '\\') q += '\\';
    if (c == '\n') {
      q += "\\n";
      continue;
    }
    q += c;
  }
  return q + "\"";
}

std::optional<long long> ParseInt(const std::string& s) {
  if (s.empty()) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::optional<unsigned long long> ParseUnsigned(const std::string& s) {
  // strtoull accepts "-1" and wraps it to a huge value, so the first character must be a digit.
  if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;  // no sign, no blank
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan", which the last test refuses.
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<float> ParseFloatWithin(const std::string& s, double limit) {
  // Halfway between the largest float and the next power of two: what lies below
  // rounds to a finite float (FormatFloat writes the largest one as 3.40282347e+38).
  constexpr double kRoundsToFloat = 0x1.ffffffp+127;
  auto v = ParseNumber(s);
  if (!v || std::fabs(*v) > limit || std::fabs(*v) >= kRoundsToFloat) return std::nullopt;
  return static_cast<float>(*v);
}

bool UsablePrefKey(const std::string& key) {
  return !key.empty() && key.size() <= eng::kMaxPrefKeyLength;
}

std::string FormatFloat(float f) {
  char buf[32];
  // Nine significant digits identify a finite float, so the loop ends with a faithful text: 0.1f
  // stops at 6 digits, a third needs 8 and gives 0.33333334.
  for (int prec = 6; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

}  // namespace app
