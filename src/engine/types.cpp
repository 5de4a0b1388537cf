// Small value types.
#include "platform/types.h"

#include <cctype>

namespace eng {

namespace {
// Returns -1 for a non-digit. The unsigned cast matters because tolower is undefined for negative
// chars.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool Color::IsHex(const std::string& hex) {
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
  for (size_t i = 1; i < hex.size(); ++i)
    if (HexDigit(hex[i]) < 0) return false;
  return true;
}

// Malformed text gives white. Six digits leave alpha at 1; in "#FF8000" the pair "80" becomes 128
// / 255, about 0.5.
Color Color::FromHex(const std::string& hex) {
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return White();
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    int hi = HexDigit(hex[i + 1]), lo = HexDigit(hex[i + 2]);
    if (hi < 0 || lo < 0) return White();
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace eng
