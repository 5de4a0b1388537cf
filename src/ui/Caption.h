// Captions with blanks that the game fills in: "Level {0} - {1}".
#pragma once

#include <initializer_list>
#include <string>

namespace ui {

// `caption` with every "{i}" replaced by the i-th of `values` (blanks without a value stay).
inline std::string FillIn(std::string caption, std::initializer_list<std::string> values) {
  size_t i = 0;
  for (const std::string& v : values) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    for (size_t at = caption.find(mark); at != std::string::npos;
         at = caption.find(mark, at + v.size()))
      caption.replace(at, mark.size(), v);
  }
  return caption;
}

}  // namespace ui
