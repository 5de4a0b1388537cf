/*
 * Reads SVG files by name and rasterises them on demand, keeping their text and natural sizes in
 * maps but no pixels. Render and NaturalSize both fetch the text through Source, which stores a
 * missing file as empty text so the disk is tried once. The mutex covers only the map accesses;
 * parsing and drawing run outside it, so threads can rasterise at the same time.
 */
#include "app/sdl/svg_art.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/application.h"

namespace app {

std::string SvgArt::Source(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = sources_.find(name);
  if (it == sources_.end()) {
    std::ifstream in(dir_ + "/" + name + ".svg", std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    it = sources_.emplace(name, text.str()).first;
    if (it->second.empty()) eng::Log::Warning("Drawing " + dir_ + "/" + name + ".svg not found");
  }
  // Returned as a copy made under the lock, because another thread may clear the stored text while
  // this caller still parses its own.
  return it->second;
}

SDL_Surface* SvgArt::Render(const std::string& name, int w, int h) {
  const std::string src = Source(name);
  if (src.empty() || w < 1 || h < 1) return nullptr;
  // The stream reads src in place, so src has to outlive rw.
  SDL_RWops* rw = SDL_RWFromConstMem(src.data(), static_cast<int>(src.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!s) {
    eng::Log::Warning("Drawing " + name + ".svg could not be drawn: " + IMG_GetError());
    std::lock_guard<std::mutex> lock(mutex_);
    sources_[name].clear();  // tried once; the sprite shows as missing from now on
    return nullptr;
  }
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;  // no second copy
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

bool SvgArt::NaturalSize(const std::string& name, int& w, int& h) {
  {
    // This lock must end with the block: Source takes the same mutex, which is not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = sizes_.find(name); it != sizes_.end()) {
      w = it->second.x;
      h = it->second.y;
      return w > 0 && h > 0;
    }
  }
  SDL_Point size{0, 0};
  const std::string src = Source(name);
  if (SDL_RWops* rw =
          src.empty() ? nullptr : SDL_RWFromConstMem(src.data(), static_cast<int>(src.size()))) {
    if (SDL_Surface* s = IMG_LoadSVG_RW(rw)) {  // drawn once at its own size
      size = {s->w, s->h};
      SDL_FreeSurface(s);
    }
    SDL_RWclose(rw);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  sizes_[name] = size;
  w = size.x;
  h = size.y;
  return w > 0 && h > 0;
}

}  // namespace app
