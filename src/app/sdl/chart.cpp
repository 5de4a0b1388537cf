/*
 * Plots balance results as a line chart in a memory surface and saves it as a PNG. One pass over
 * the rows groups them by line name and finds the highest level; two small functions then turn
 * levels and seconds into pixels for everything plotted. Shapes go through SDL's software renderer
 * while text is blitted onto the same surface, so both end up in the saved picture. Each failure
 * returns early with a message, and the canvas frees whatever had been made by then.
 */
#include "app/sdl/chart.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "app/sdl/painter.h"

namespace app {

namespace {

constexpr int kWidth = 1200, kHeight = 700;
// The margins leave a plot of 890 by 580 pixels; the right one is the widest because the legend
// sits in it.
constexpr int kLeft = 80, kRight = 230, kTop = 50, kBottom = 70;
// Top of the vertical scale; slower values are drawn on this edge instead of outside the plot.
constexpr float kMaxSeconds = 4.f;

const SDL_Color kColours[] = {{200, 60, 40, 255}, {240, 150, 40, 255}, {40, 110, 200, 255},
                              {60, 170, 90, 255}, {140, 70, 180, 255}, {90, 90, 90, 255}};

// Owns its three handles, so the early error returns below need no cleanup of their own.
struct Canvas {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;

  // The renderer goes before the surface because it draws into it; the checks allow for a canvas
  // only partly set up.
  ~Canvas() {
    if (font) TTF_CloseFont(font);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void Colour(SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }
  // Centres the text vertically on y; x is its left edge, or its right edge with `right`, so a 40
  // pixel wide figure at x = 72 starts at 32. Without a font nothing is drawn.
  void Text(const std::string& s, int x, int y, SDL_Color c, bool right = false) {
    if (!font || s.empty()) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, s.c_str(), c);
    if (!t) return;
    SDL_Rect at{right ? x - t->w : x, y - t->h / 2, t->w, t->h};
    SDL_BlitSurface(t, nullptr, surface, &at);
    SDL_FreeSurface(t);
  }
  // A line a few pixels thick.
  void Thick(int x0, int y0, int x1, int y1) {
    // Copies shifted both ways keep flat and steep lines alike about three pixels thick.
    for (int d = -1; d <= 1; ++d) {
      SDL_RenderDrawLine(renderer, x0, y0 + d, x1, y1 + d);
      SDL_RenderDrawLine(renderer, x0 + d, y0, x1 + d, y1);
    }
  }
};

}  // namespace

std::string WriteBalanceChart(const std::vector<bal::Row>& rows, const std::string& path) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return std::string("fonts: ") + TTF_GetError();
  Canvas c;
  c.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!c.surface) return std::string("surface: ") + SDL_GetError();
  c.renderer = SDL_CreateSoftwareRenderer(c.surface);
  if (!c.renderer) return std::string("renderer: ") + SDL_GetError();
  // A font that does not open is no error here: the chart is still written, without text.
  c.font = TTF_OpenFont(PainterFonts{}.regular.c_str(), 16);

  int levels = 1;
  // Sorted by name, so colours and legend order do not depend on the order of the rows.
  std::map<std::string, std::vector<const bal::Row*>> lines;
  for (const bal::Row& r : rows) {
    lines[r.line.Name()].push_back(&r);
    levels = std::max(levels, r.level);
  }
  const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // With five levels, level 2 lands at 80 + 890 / 4 = 302. A single level goes to the middle,
  // which also avoids dividing by zero.
  auto X = [&](int level) {
    return kLeft + (levels <= 1 ? plotW / 2 : (level - 1) * plotW / (levels - 1));
  };
  // Pixels grow downwards, so more seconds give a smaller y: 0 s is 630, 2 s is 340, and 4 s or
  // more is 50.
  auto Y = [&](float s) {
    return kTop + plotH - static_cast<int>(std::min(s, kMaxSeconds) / kMaxSeconds * plotH);
  };

  c.Colour({255, 255, 255, 255});
  SDL_RenderClear(c.renderer);
  const SDL_Color ink{40, 40, 40, 255}, grid{225, 225, 225, 255};
  // Grid, axes and their figures.
  for (float s = 0; s <= kMaxSeconds + 1e-3f; s += 0.5f) {
    c.Colour(grid);
    SDL_RenderDrawLine(c.renderer, kLeft, Y(s), kLeft + plotW, Y(s));
    char b[16];
    std::snprintf(b, sizeof b, "%.1f s", static_cast<double>(s));
    c.Text(b, kLeft - 8, Y(s), ink, true);
  }
  // The curve's two ends: a beginner wins level 1, the last level needs a quick player.
  c.Colour({120, 190, 120, 255});
  SDL_RenderDrawLine(c.renderer, kLeft, Y(1.8f), kLeft + plotW / 6, Y(1.8f));
  c.Colour({220, 120, 120, 255});
  SDL_RenderDrawLine(c.renderer, kLeft + plotW * 5 / 6, Y(0.8f), kLeft + plotW, Y(0.8f));
  for (int l = 1; l <= levels; ++l) {
    c.Colour(grid);
    SDL_RenderDrawLine(c.renderer, X(l), kTop, X(l), kTop + plotH);
    c.Text(std::to_string(l), X(l) - 4, kTop + plotH + 16, ink);
  }
  c.Colour(ink);
  SDL_RenderDrawLine(c.renderer, kLeft, kTop, kLeft, kTop + plotH);
  SDL_RenderDrawLine(c.renderer, kLeft, kTop + plotH, kLeft + plotW, kTop + plotH);
  c.Text("level", kLeft + plotW / 2 - 20, kHeight - 25, ink);
  c.Text("slowest pause between taps that still wins (seconds; higher is easier)", kLeft, 22, ink);

  // One line per restaurant and tier, with its name in the legend.
  int k = 0;
  for (auto& [name, list] : lines) {
    // The segments join neighbours in the list, so it has to be in level order first.
    std::sort(list.begin(), list.end(),
              [](const bal::Row* a, const bal::Row* b) { return a->level < b->level; });
    const SDL_Color col = kColours[k % std::size(kColours)];
    c.Colour(col);
    // Written as i + 1 < size so that a line with a single row draws no segment, only its dot.
    for (size_t i = 0; i + 1 < list.size(); ++i)
      c.Thick(X(list[i]->level), Y(list[i]->win), X(list[i + 1]->level), Y(list[i + 1]->win));
    for (const bal::Row* r : list) {
      SDL_Rect dot{X(r->level) - 4, Y(r->win) - 4, 9, 9};
      SDL_RenderFillRect(c.renderer, &dot);
    }
    const int ly = kTop + 20 + 28 * k;
    SDL_Rect swatch{kWidth - kRight + 20, ly - 3, 30, 7};
    SDL_RenderFillRect(c.renderer, &swatch);
    c.Text(name, kWidth - kRight + 60, ly, ink);
    ++k;
  }
  // Flushes drawing still queued in the renderer, so the surface is complete before it is saved.
  SDL_RenderPresent(c.renderer);
  if (IMG_SavePNG(c.surface, path.c_str()) != 0) return std::string("png: ") + IMG_GetError();
  return "";
}

}  // namespace app
