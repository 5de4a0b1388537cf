// Draws the engine's draw list with an SDL renderer: flat shapes with soft shadows,
// emoji glyphs made on first use, PNG art that overrides a sprite
// definition, fill amounts, tints, rotation and cached text. Each sprite look is
// rasterised once per pixel size (anti-aliased) and then blitted, which keeps the
// software renderer fast; the draw colour tints it when drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/runner/letterbox.h"
#include "app/runner/sprites.h"
#include "app/sdl/svg_art.h"
#include "platform/engine.h"

namespace app {

struct PainterFonts {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

class Painter {
 public:
  // `artDir`: the SVG drawings that definitions name; PNG files named after a sprite or a
  // drawing ("<name>.png") override it.
  Painter(SDL_Renderer* renderer, std::shared_ptr<const SpriteBook> book, const std::string& artDir,
          PainterFonts fonts = {});
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears the output and draws the list letterboxed into `pixelW` x `pixelH`.
  void Draw(const std::vector<eng::DrawItem>& items, int pixelW, int pixelH);
  // The pixels the software renderer draws into (nullptr: unknown, or not a software
  // renderer). Translucent rectangles are then blended straight into them, and a stack of
  // them over the same area is blended once.
  void SetSoftwareTarget(SDL_Surface* target) { target_ = target; }
  size_t cachedTexts() const { return texts_.size(); }
  size_t lookPixels() const { return bakedPixels_; }  // held by the looks kept
  // Waits for the looks being made off the frame and takes them, so that the next Draw
  // shows every look at its exact size (a screenshot calls it between two draws).
  void Settle();
  int glyphCount() const;  // glyphs made so far (each on its first use)

 private:
  struct Tex {
    SDL_Texture* tex = nullptr;
    SDL_Rect src{};  // the part of the texture that is the image
  };
  static constexpr int kRadialSteps = 180;
  // Room around a look for its shadow (right and below) and border, in pixels.
  struct Pad {
    int l = 0, t = 0, r = 0, b = 0;
  };
  struct Baked {
    SDL_Texture* tex = nullptr;      // made when first drawn through the renderer
    SDL_Surface* surface = nullptr;  // kept (and drawn directly) with a software target
    int w = 0, h = 0;                // the look's own size in pixels
    Pad pad;
    long lastUsed = 0;
    bool transient = false;  // a radially cut variant
    std::string look;        // the sprite and its colour, whatever the size ("": none)
    std::vector<std::pair<int, int>> runs;  // each row's longest opaque run (software target)
    long made = 0;                          // the frame it was made in
    size_t pixels() const {
      return static_cast<size_t>(w + pad.l + pad.r) * static_cast<size_t>(h + pad.t + pad.b);
    }
  };
  // The whole look of a tinted or radially filled sprite, kept to make variants quickly.
  struct Base {
    SDL_Surface* surface = nullptr;
    Pad pad;
    std::vector<float> angle, dist;  // per pixel, around the look's centre
    long lastUsed = 0;
  };
  struct TextTex {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    SDL_Surface* fillPixels = nullptr;  // kept with a software target: drawn directly
    SDL_Surface* outlinePixels = nullptr;
    int w = 0, h = 0, ow = 0, oh = 0;
    int lineW = 0;  // made on one line: the width a box needs for it not to wrap
    long lastUsed = 0;
  };

  // The emoji glyph at the font's own size, made on first use (nullptr: none).
  SDL_Surface* Glyph(const std::string& glyph);
  void LoadArt(const std::string& dir);
  TTF_Font* Font(bool bold, int px, int outline);
  void DrawSprite(const eng::DrawItem& d);
  // The look of a definition at a pixel size, made on first use.
  // `radialSteps` >= 0 keeps that many 1/kRadialSteps turns of it (radial fills).
  Baked* Bake(const std::string& name, const SpriteDef& def, int w, int h, int radialSteps,
              eng::Color tint);
  // The look of a definition in the tint's colour (its alpha is applied when drawn) at a
  // pixel size; while that size is made off the frame, another size stands in, to be
  // drawn `kx`, `ky` times larger.
  struct Found {
    Baked* baked = nullptr;
    float kx = 1, ky = 1;
  };
  Found Look(const std::string& name, const SpriteDef& def, int w, int h, eng::Color tint);
  // `runs`: the surface's opaque runs when they are known already.
  Baked* Keep(const std::string& key, const std::string& look, SDL_Surface* s, int w, int h,
              Pad pad, bool transient, std::vector<std::pair<int, int>>* runs = nullptr);
  // `scale`: design pixels to window pixels (borders, radii and shadows are in design
  // pixels). These run on the worker too: they touch no cache of the painter.
  void BakeShape(SDL_Surface* s, const SpriteDef& def, Pad pad, int w, int h, bool withShadow,
                 float scale);
  // `cell`: the glyph at the font's size (nullptr: a disc stands for it).
  void BakeGlyph(SDL_Surface* s, SDL_Surface* cell, const SpriteDef& def, const SpriteDef* back,
                 Pad pad, int w, int h, float scale);
  // A drawing fitted into w x h (its proportions kept) at the pad offset; `over`: blended
  // onto what the surface holds already.
  void BakeArt(SDL_Surface* s, const SpriteDef& def, Pad pad, int w, int h, bool over);
  // A sliced drawing over all of w x h: drawn at `scale`, so its corners keep their design
  // size in pixels; its edges and middle stretched to fill.
  void BakeSliced(SDL_Surface* s, const SpriteDef& def, Pad pad, int w, int h, float scale);
  // The backdrop of a glyph or drawing under it.
  void BakeBackdrop(SDL_Surface* s, const SpriteDef* back, Pad pad, int w, int h, float scale);
  // `kx`, `ky`: the look drawn that much larger than baked (another size standing in).
  void DrawBaked(Baked& b, const eng::DrawItem& d, float kx = 1, float ky = 1, Uint8 alpha = 255);
  // `from` of the look drawn over `to` (scaled when the sizes differ).
  void CopyLook(Baked& b, const SDL_Rect& from, const SDL_FRect& to, Uint8 alpha);
  SDL_Texture* TextureOf(Baked& b);
  // Whether a copy to `to` lays any pixel inside the area drawn.
  bool Shows(const SDL_FRect& to) const;
  // Blends `from` of an ARGB surface into the software target at (x, y), clipped
  // (queued with the direct fills).
  // `runs`: the opaque run of each row of `src` (those pixels are copied and hide what
  // lies below).
  using Run = std::pair<int, int>;  // columns [first, second)
  void BlitDirect(SDL_Surface* src, SDL_Rect from, int x, int y, Uint8 alpha = 255,
                  const std::vector<Run>* runs = nullptr);
  // The same, `from` drawn over `to` at that size (nearest pixels).
  void BlitScaledDirect(SDL_Surface* src, SDL_Rect from, SDL_Rect to, Uint8 alpha,
                        const std::vector<Run>* runs = nullptr);
  // The longest run of opaque pixels in each row of an ARGB8888 surface.
  static std::vector<Run> OpaqueRuns(const SDL_Surface* s);
  void FreeText(TextTex& t);
  // Frees the baked looks for which `drop` says so.
  void DropBaked(const std::function<bool(const Baked&)>& drop);
  void DrawTextured(const Tex& t, const eng::DrawItem& d, float sizeShare, eng::Color tint);
  void DrawPlaceholder(const eng::DrawItem& d);
  void FillRect(const eng::DrawItem& d);  // a plain rectangle of the item's colour
  // Drawing queued for the software target: a translucent rectangle (the colour it adds,
  // premultiplied 0..1, and the share of what is below that stays; one laid on the same
  // rectangle folds into it) or a copy of a baked look.
  struct DirectOp {
    SDL_Rect to{};
    SDL_Surface* src = nullptr;  // nullptr: a rectangle
    int sx = 0, sy = 0;
    unsigned alpha = 256;         // a copy's opacity, 0..256
    float add[4] = {0, 0, 0, 0};  // r, g, b, a
    float keep = 1;
    SDL_Rect solid{};           // an opaque rectangle: the part of `to` it covers
    const Run* runs = nullptr;  // an opaque copy: the opaque run of each row of `src`
    bool scaled = false;  // a copy of `from` drawn over `full` (of which `to` is the visible part)
    SDL_Rect full{}, from{};
    size_t cols = 0;  // a scaled copy's source columns, in cols_
  };
  std::vector<int> cols_;
  // Carries out the queued drawing band by band (so the target's rows stay in the cache
  // while every operation passes over them); every way of drawing through the renderer
  // calls it first, so the order of the list is kept.
  void FlushFills();
  // Rectangles over the columns [x0, x1) of a band, summed, waiting to be blended.
  struct Span {
    int x0, x1;
    float add[4];
    float keep;
  };
  std::vector<Span> spans_;
  // Per band: the columns of each operation left in view (first_[k] onwards, operations
  // taken last to first), and the opaque columns of those after it.
  std::vector<std::pair<int, int>> visible_, hidden_;
  std::vector<size_t> first_;
  std::vector<Run> hides_;  // per operation, the columns it hides of the whole band
  // The target columns of row `y` that an opaque copy covers with opaque pixels.
  Run OpaqueCols(const DirectOp& op, int y) const;
  // The columns an operation hides on every row of [y0, y1).
  Run HiddenBy(const DirectOp& op, int y0, int y1) const;
  void DrawText(const eng::DrawItem& d);
  // Fills the local polygon (design units around the item's centre, y up).
  void FillPolygon(const std::vector<eng::Vec2>& local, const eng::DrawItem& d, eng::Color c,
                   eng::Vec2 offset = {}, const Tex* tex = nullptr, eng::Vec2 texSize = {});

  SDL_Renderer* r_;
  SDL_Surface* target_ = nullptr;
  SDL_Rect clip_{};
  std::vector<DirectOp> ops_;
  std::shared_ptr<const SpriteBook> book_;
  PainterFonts fonts_;
  Letterbox lb_;
  SDL_Rect out_{};  // the output's pixels
  long frame_ = 0;
  TTF_Font* emoji_ = nullptr;  // opened with the first glyph
  bool emojiTried_ = false;
  std::unordered_map<std::string, SDL_Surface*> glyphs_;
  std::unordered_map<std::string, Baked> baked_;
  std::set<std::string> resized_;  // looks made at a new size this frame
  std::unordered_map<std::string, Base> bases_;
  // `glyph`: the cell of a glyph look, made on the frame (the font is not shared with the
  // worker); the cells live as long as the painter.
  SDL_Surface* Render(const SpriteDef& def, const SpriteDef* back, SDL_Surface* glyph, int w, int h,
                      Pad& pad, float scale);
  SDL_Surface* GlyphOf(const SpriteDef& def);
  // Looks made at new sizes on a worker thread, taken at the start of a frame.
  struct Job {
    std::string key, look;
    SpriteDef def, back;
    bool hasBack = false;
    SDL_Surface* glyph = nullptr;  // the painter's cell of a glyph look
    int w = 0, h = 0;
    SDL_Color tint{};
    float scale = 1;
  };
  struct Made {
    std::string key, look;
    int w = 0, h = 0;
    Pad pad;
    SDL_Surface* surface = nullptr;
    std::vector<std::pair<int, int>> runs;  // its opaque runs
  };
  void Request(const std::string& key, const std::string& look, const SpriteDef& def, int w, int h,
               SDL_Color tint);
  void Enqueue(Job job);
  void TakeMade();
  struct Asked {
    long frame = 0;  // the last frame that asked for the size
    Job job;
  };
  std::unordered_map<std::string, Asked> asked_;  // sizes asked for once, not made yet
  void Work();
  std::unordered_map<std::string, long> pending_;  // key -> the last frame that asked for it
  std::mutex mutex_;
  std::condition_variable workCv_, doneCv_;
  std::deque<Job> jobs_;
  std::vector<Made> made_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;  // started with the first request, joined by the destructor
  size_t bakedPixels_ = 0;
  std::unordered_map<std::string, Tex> art_;
  SvgArt svg_;
  std::set<std::string> missingLogged_;
  std::map<std::tuple<bool, int, int>, TTF_Font*> fontCache_;
  std::unordered_map<std::string, TextTex> texts_;
  std::vector<SDL_Vertex> verts_;
};

}  // namespace app
