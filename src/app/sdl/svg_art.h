// The drawings of content/art: SVG files read once, rasterised at the pixel size they
// are drawn at, so they stay crisp at any window size.
#pragma once

#include <SDL.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace app {

class SvgArt {
 public:
  explicit SvgArt(std::string dir) : dir_(std::move(dir)) {}
  // The drawing `name` (content/art/<name>.svg) fitted into w x h pixels, its proportions
  // kept; an RGBA32 surface the caller frees, or nullptr when the file is missing or bad
  // (logged once per name). Safe to call from several threads at once.
  SDL_Surface* Render(const std::string& name, int w, int h);
  // The drawing's own size (its width and height, in design pixels); false when it is
  // missing or bad.
  bool NaturalSize(const std::string& name, int& w, int& h);

 private:
  // The file's text ("" when it is missing or could not be drawn).
  std::string Source(const std::string& name);
  std::mutex mutex_;
  std::string dir_;
  std::unordered_map<std::string, std::string> sources_;  // file text; "" when unreadable
  std::unordered_map<std::string, SDL_Point> sizes_;      // {0, 0}: could not be drawn
};

}  // namespace app
