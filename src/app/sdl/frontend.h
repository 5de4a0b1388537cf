// The SDL2 front end: the window with sound, the offscreen display used for headless
// screenshots and benchmarks, and the Platform that plugs both into the runner.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/runner/run.h"
#include "app/sdl/painter.h"

namespace app {

Platform MakeSdlPlatform();

// Draws the engine's frames into a memory surface through SDL's offscreen video
// driver and software renderer; no display is needed.
class OffscreenDisplay : public Frontend {
 public:
  explicit OffscreenDisplay(eng::Engine& engine, int width = 1280, int height = 720);
  ~OffscreenDisplay() override;
  bool ok() const { return renderer_ != nullptr; }
  void Render();
  SDL_Surface* surface() const { return surface_; }
  bool Screenshot(const std::string& path, std::string& error) override;
  Painter* painter() const { return painter_.get(); }

 private:
  eng::Engine& engine_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
};

// The sprite table and the art folder of the content directory.
std::shared_ptr<const SpriteBook> LoadSpriteBook();
std::string ArtDir();

}  // namespace app
