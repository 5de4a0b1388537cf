#include "app/sdl/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/application.h"
#include "platform/object.h"

namespace app {

namespace {

using eng::Vec2;
constexpr float kPi = 3.14159265f;

SDL_Color ToSdl(eng::Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

eng::Color Mul(eng::Color a, eng::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void AddArc(std::vector<Vec2>& out, Vec2 c, float r, float a0, float a1, int segments) {
  for (int i = 0; i <= segments; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

// Outline of a shape of size w x h around the origin, counter-clockwise.
std::vector<Vec2> Outline(SpriteDef::Shape shape, float w, float h, float radius) {
  std::vector<Vec2> p;
  float hw = w * 0.5f, hh = h * 0.5f;
  if (shape == SpriteDef::Shape::Circle) {
    for (int i = 0; i < 48; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / 48.f;
      p.push_back({hw * std::cos(a), hh * std::sin(a)});
    }
    return p;
  }
  float r = shape == SpriteDef::Shape::Pill      ? std::min(hw, hh)
            : shape == SpriteDef::Shape::Rounded ? std::min({radius, hw, hh})
                                                 : 0.f;
  if (r < 0.5f) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  int seg = r > 30 ? 10 : 6;
  AddArc(p, {hw - r, -hh + r}, r, -kPi / 2, 0, seg);
  AddArc(p, {hw - r, hh - r}, r, 0, kPi / 2, seg);
  AddArc(p, {-hw + r, hh - r}, r, kPi / 2, kPi, seg);
  AddArc(p, {-hw + r, -hh + r}, r, kPi, 3 * kPi / 2, seg);
  return p;
}

// Keeps the part of a convex polygon where dot(n, p) <= c.
std::vector<Vec2> ClipHalf(const std::vector<Vec2>& poly, Vec2 n, float c) {
  std::vector<Vec2> out;
  size_t m = poly.size();
  for (size_t i = 0; i < m; ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % m];
    float da = n.x * a.x + n.y * a.y - c, db = n.x * b.x + n.y * b.y - c;
    if (da <= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

// Distance from the origin along direction d to the edge of a convex polygon around it.
Vec2 RayHit(const std::vector<Vec2>& poly, Vec2 d) {
  float best = 0;
  bool found = false;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()], e = b - a;
    float den = d.x * e.y - d.y * e.x;
    if (std::fabs(den) < 1e-9f) continue;
    float t = (a.x * e.y - a.y * e.x) / den;
    float s = (a.x * d.y - a.y * d.x) / den;
    if (t > 0 && s >= -1e-4f && s <= 1 + 1e-4f && (!found || t < best)) {
      best = t;
      found = true;
    }
  }
  return d * best;
}

// The part of the polygon swept clockwise from twelve o'clock by `fill` of a turn,
// as a fan around the origin.
std::vector<Vec2> Sector(const std::vector<Vec2>& poly, float fill) {
  float sweep = fill * 2 * kPi;
  std::vector<float> angles;
  int steps = std::max(2, static_cast<int>(std::ceil(fill * 72)));
  for (int i = 0; i <= steps; ++i)
    angles.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
  for (Vec2 v : poly) {
    float a = std::atan2(v.x, v.y);
    if (a < 0) a += 2 * kPi;
    if (a > 0 && a < sweep) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  std::vector<Vec2> out{{0, 0}};
  for (float a : angles) out.push_back(RayHit(poly, {std::sin(a), std::cos(a)}));
  return out;
}

std::vector<Vec2> ApplyFill(const std::vector<Vec2>& poly, const eng::DrawItem& d, float w,
                            float h) {
  if (d.fillMethod == eng::FillMethod::None || d.fill >= 1.f) return poly;
  if (d.fill <= 0.f) return {};
  switch (d.fillMethod) {
    case eng::FillMethod::Horizontal:
      return ClipHalf(poly, {1, 0}, -w * 0.5f + d.fill * w);
    case eng::FillMethod::Vertical:
      return ClipHalf(poly, {0, 1}, -h * 0.5f + d.fill * h);
    case eng::FillMethod::Radial360:
      return Sector(poly, d.fill);
    case eng::FillMethod::None:
      break;
  }
  return poly;
}

std::string StripVariation(std::string s) {
  for (size_t p; (p = s.find("\xEF\xB8\x8F")) != std::string::npos;) s.erase(p, 3);
  return s;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::shared_ptr<const SpriteBook> book,
                 const std::string& artDir, PainterFonts fonts)
    : r_(renderer), book_(std::move(book)), fonts_(std::move(fonts)), svg_(artDir) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#if defined(__GLIBC__)
  // Looks are large and made and freed on two threads: past 256 KB memory is mapped for
  // each one and given back when it is freed, instead of staying in a heap's arena.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
  if (!TTF_WasInit()) TTF_Init();
  LoadArt(artDir);
}

Painter::~Painter() {
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    workCv_.notify_all();
    worker_.join();
  }
  for (Made& m : made_)
    if (m.surface) SDL_FreeSurface(m.surface);
  for (auto& [k, t] : texts_) FreeText(t);
  for (auto& [k, f] : fontCache_) TTF_CloseFont(f);
  for (auto& [k, t] : art_) SDL_DestroyTexture(t.tex);
  for (auto& [k, b] : baked_) {
    if (b.tex) SDL_DestroyTexture(b.tex);
    if (b.surface) SDL_FreeSurface(b.surface);
  }
  for (auto& [k, b] : bases_) SDL_FreeSurface(b.surface);
  for (auto& [g, cell] : glyphs_)
    if (cell) SDL_FreeSurface(cell);
  if (emoji_) TTF_CloseFont(emoji_);
}

SDL_Surface* Painter::Glyph(const std::string& glyph) {
  if (auto it = glyphs_.find(glyph); it != glyphs_.end()) return it->second;
  if (!emojiTried_) {
    emojiTried_ = true;
    emoji_ = TTF_OpenFont(fonts_.emoji.c_str(), 109);  // the font's one bitmap size
    if (!emoji_)
      eng::Log::Warning("Emoji font " + fonts_.emoji + " not found; glyph sprites draw as discs");
  }
  SDL_Surface* cell = nullptr;
  if (emoji_)
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(emoji_, StripVariation(glyph).c_str(),
                                                SDL_Color{255, 255, 255, 255})) {
      cell = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      // The font keeps each glyph it drew, a second copy of the cell kept here: setting its
      // hinting again clears them.
      TTF_SetFontHinting(emoji_, TTF_GetFontHinting(emoji_));
    }
  glyphs_[glyph] = cell;  // one that cannot be made is not tried again
  return cell;
}

SDL_Surface* Painter::GlyphOf(const SpriteDef& def) {
  return def.shape == SpriteDef::Shape::Glyph ? Glyph(def.glyph) : nullptr;
}

int Painter::glyphCount() const {
  int n = 0;
  for (auto& [g, cell] : glyphs_) n += cell != nullptr;
  return n;
}

void Painter::LoadArt(const std::string& dir) {
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".png") continue;
    SDL_Surface* s = IMG_Load(entry.path().string().c_str());
    if (!s) {
      eng::Log::Warning("Art file " + entry.path().string() +
                        " could not be read: " + IMG_GetError());
      continue;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    SDL_Rect src{0, 0, s->w, s->h};
    SDL_FreeSurface(s);
    if (!t) continue;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    art_[entry.path().stem().string()] = Tex{t, src};
  }
}

TTF_Font* Painter::Font(bool bold, int px, int outline) {
  auto key = std::make_tuple(bold, px, outline);
  if (auto it = fontCache_.find(key); it != fontCache_.end()) return it->second;
  if (fontCache_.size() > 48) {
    // Many sizes (a resized window): start over rather than keep every size open.
    FlushFills();  // queued drawing may use the texts
    for (auto& [k, t] : texts_) FreeText(t);
    texts_.clear();
    for (auto& [k, f] : fontCache_) TTF_CloseFont(f);
    fontCache_.clear();
  }
  TTF_Font* f = TTF_OpenFont((bold ? fonts_.bold : fonts_.regular).c_str(), px);
  if (!f) {
    if (missingLogged_.insert("font:" + fonts_.regular).second)
      eng::Log::Warning(std::string("Text font could not be opened: ") + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  fontCache_[key] = f;
  return f;
}

void Painter::FillPolygon(const std::vector<Vec2>& local, const eng::DrawItem& d, eng::Color c,
                          Vec2 offset, const Tex* tex, Vec2 texSize) {
  if (local.size() < 3 || c.a <= 0.f) return;
  float rad = d.rotation * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
  float mx = d.rect.size.x < 0 ? -1.f : 1.f, my = d.rect.size.y < 0 ? -1.f : 1.f;
  SDL_Color col = ToSdl(c);
  int texW = 1, texH = 1;
  if (tex && tex->tex) SDL_QueryTexture(tex->tex, nullptr, nullptr, &texW, &texH);
  verts_.clear();
  for (Vec2 p : local) {
    Vec2 q{p.x * mx, p.y * my};
    Vec2 world{d.rect.center.x + q.x * cs - q.y * sn + offset.x,
               d.rect.center.y + q.x * sn + q.y * cs + offset.y};
    Vec2 s = DesignToWindow(lb_, world);
    SDL_Vertex v{};
    v.position = {s.x, s.y};
    v.color = col;
    if (tex && texSize.x != 0 && texSize.y != 0) {
      float u = (p.x / texSize.x + 0.5f), w = (0.5f - p.y / texSize.y);
      v.tex_coord = {(static_cast<float>(tex->src.x) + u * static_cast<float>(tex->src.w)) /
                         static_cast<float>(texW),
                     (static_cast<float>(tex->src.y) + w * static_cast<float>(tex->src.h)) /
                         static_cast<float>(texH)};
    }
    verts_.push_back(v);
  }
  std::vector<int> idx;
  idx.reserve((local.size() - 2) * 3);
  for (size_t i = 1; i + 1 < local.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(r_, tex ? tex->tex : nullptr, verts_.data(), static_cast<int>(verts_.size()),
                     idx.data(), static_cast<int>(idx.size()));
}

namespace {

// Signed distance (pixels) from p to a rounded rectangle or ellipse of half size h
// around the origin; negative inside.
float Distance(SpriteDef::Shape shape, Vec2 p, Vec2 h, float r) {
  if (shape == SpriteDef::Shape::Circle) {
    float k = std::min(h.x, h.y);
    float len = std::sqrt((p.x / h.x) * (p.x / h.x) + (p.y / h.y) * (p.y / h.y));
    return (len - 1.f) * k;
  }
  if (shape == SpriteDef::Shape::Pill) r = std::min(h.x, h.y);
  if (shape == SpriteDef::Shape::Rect) r = 0;
  r = std::min({r, h.x, h.y});
  float qx = std::fabs(p.x) - (h.x - r), qy = std::fabs(p.y) - (h.y - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Straight-alpha "over" of colour c with coverage a onto pixel px (ARGB8888, which is
// B, G, R, A in memory on little-endian machines).
void Over(Uint8* px, eng::Color c, float a) {
  a *= c.a;
  if (a <= 0.f) return;
  float da = px[3] / 255.f;
  float oa = a + da * (1 - a);
  auto mix = [&](int i, float sc) {
    float dc = px[i] / 255.f;
    float v = (sc * a + dc * da * (1 - a)) / oa;
    px[i] = static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  mix(2, c.r);
  mix(1, c.g);
  mix(0, c.b);
  px[3] = static_cast<Uint8>(std::lround(std::clamp(oa, 0.f, 1.f) * 255));
}

}  // namespace

namespace {

// The source index (0..n-1) of target index `i` (0..full-1) when n pixels are drawn over
// `full` (nearest pixel, centres mapped).
int ScaledIndex(int i, int n, int full) {
  return std::min(n - 1, static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * n) /
                                          (2 * static_cast<std::int64_t>(full))));
}

// The first target index (0..full) whose source index is at least `t` (0..n).
int FirstScaledAt(int t, int n, int full) {
  if (t >= n) return full;
  const std::int64_t num = 2 * static_cast<std::int64_t>(full) * t - n;
  if (num <= 0) return 0;
  return static_cast<int>((num + 2 * n - 1) / (2 * n));
}

bool DirectFormat(const SDL_Surface* s) {
  return s && s->format &&
         (s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
          s->format->format == SDL_PIXELFORMAT_RGB888);
}

// dst = add + dst * keep on every byte of a 32-bit ARGB (or XRGB) rectangle, in 8.8 fixed
// point on 16-bit lanes (which the compiler turns into vector code). A lane never passes
// 0xffff: add <= 255 * 256 * (1 - keep).
void BlendRect(SDL_Surface* s, const SDL_Rect& r, const float add[4], float keep) {
  const std::uint16_t k = static_cast<std::uint16_t>(std::lround(std::clamp(keep, 0.f, 1.f) * 256));
  std::uint16_t a[4];  // in memory order: blue, green, red, alpha
  const int channel[4] = {2, 1, 0, 3};
  for (int i = 0; i < 4; ++i)
    a[i] = static_cast<std::uint16_t>(std::clamp(add[channel[i]], 0.f, 1.f - keep) * 65280.f);
  const std::uint16_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint8* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + r.x * 4;
    const int n = r.w * 4;
    for (int i = 0; i < n; i += 4) {
      px[i] = static_cast<Uint8>(static_cast<std::uint16_t>(px[i] * k + a0) >> 8);
      px[i + 1] = static_cast<Uint8>(static_cast<std::uint16_t>(px[i + 1] * k + a1) >> 8);
      px[i + 2] = static_cast<Uint8>(static_cast<std::uint16_t>(px[i + 2] * k + a2) >> 8);
      px[i + 3] = static_cast<Uint8>(static_cast<std::uint16_t>(px[i + 3] * k + a3) >> 8);
    }
  }
}

// Straight-alpha "over" of a rectangle of an ARGB8888 surface onto a 32-bit target at
// (x, y), two pixels at a time on 16-bit lanes; the target stays opaque.
void BlendSurface(SDL_Surface* dst, int x, int y, SDL_Surface* src, SDL_Rect from, unsigned alpha) {
  typedef std::uint16_t U16x8 __attribute__((vector_size(16)));
  const U16x8 fade = {static_cast<std::uint16_t>(alpha), static_cast<std::uint16_t>(alpha),
                      static_cast<std::uint16_t>(alpha), static_cast<std::uint16_t>(alpha),
                      static_cast<std::uint16_t>(alpha), static_cast<std::uint16_t>(alpha),
                      static_cast<std::uint16_t>(alpha), static_cast<std::uint16_t>(alpha)};
  typedef std::uint8_t U8x8 __attribute__((vector_size(8)));
  const U16x8 full = {256, 256, 256, 256, 256, 256, 256, 256};
  const U16x8 opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  const U16x8 keepColour = {0xffff, 0xffff, 0xffff, 0, 0xffff, 0xffff, 0xffff, 0};
  for (int row = 0; row < from.h; ++row) {
    const Uint8* sp =
        static_cast<const Uint8*>(src->pixels) + (from.y + row) * src->pitch + from.x * 4;
    Uint8* dp = static_cast<Uint8*>(dst->pixels) + (y + row) * dst->pitch + x * 4;
    int i = 0;
    for (; i + 1 < from.w; i += 2) {
      U8x8 s8, d8;
      std::memcpy(&s8, sp + i * 4, 8);
      if ((s8[3] | s8[7]) == 0) continue;
      if ((s8[3] & s8[7]) == 255 && alpha == 256) {  // opaque: a copy
        std::memcpy(dp + i * 4, &s8, 8);
        continue;
      }
      std::memcpy(&d8, dp + i * 4, 8);
      U16x8 sc = __builtin_convertvector(s8, U16x8), dc = __builtin_convertvector(d8, U16x8);
      U16x8 a = __builtin_shuffle(sc, U16x8{3, 3, 3, 3, 7, 7, 7, 7});
      a += a >> 7;                           // 0..255 to 0..256
      if (alpha < 256) a = (a * fade) >> 8;  // at most 256 * 255: no overflow
      U16x8 out = (sc * a + dc * (full - a)) >> 8;
      out = (out & keepColour) | opaque;
      U8x8 o8 = __builtin_convertvector(out, U8x8);
      std::memcpy(dp + i * 4, &o8, 8);
    }
    for (; i < from.w; ++i) {
      const Uint8* s1 = sp + i * 4;
      Uint8* d1 = dp + i * 4;
      unsigned a = ((s1[3] + (s1[3] >> 7)) * alpha) >> 8;
      for (int c = 0; c < 3; ++c) d1[c] = static_cast<Uint8>((s1[c] * a + d1[c] * (256 - a)) >> 8);
      d1[3] = 255;
    }
  }
}

// The same "over" as BlendSurface for a copy drawn at another size: `rows` of the target
// (inside op.to) take the nearest pixel of op.from as op.full maps it; `cols` holds the
// source column of each target column from `cols0` on. `opaque`: every pixel taken is
// opaque (in the look's opaque run of its row), so it is copied.
void BlendScaled(SDL_Surface* dst, const SDL_Rect& rows, SDL_Surface* src, const SDL_Rect& from,
                 const SDL_Rect& full, unsigned alpha, const int* cols, int cols0, bool opaque) {
  const int* col = cols + (rows.x - cols0);
  for (int y = rows.y; y < rows.y + rows.h; ++y) {
    const int sy = from.y + ScaledIndex(y - full.y, from.h, full.h);
    const Uint8* sp = static_cast<const Uint8*>(src->pixels) + sy * src->pitch;
    Uint8* dp = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + rows.x * 4;
    if (opaque) {
      auto* d32 = reinterpret_cast<std::uint32_t*>(dp);
      for (int i = 0; i < rows.w; ++i) std::memcpy(d32 + i, sp + col[i] * 4, 4);
      continue;
    }
    for (int i = 0; i < rows.w; ++i, dp += 4) {
      const Uint8* s1 = sp + col[i] * 4;
      const unsigned a = ((s1[3] + (s1[3] >> 7)) * alpha) >> 8;
      if (a == 0) continue;
      if (a == 256) {
        std::memcpy(dp, s1, 4);
        dp[3] = 255;
        continue;
      }
      for (int c = 0; c < 3; ++c) dp[c] = static_cast<Uint8>((s1[c] * a + dp[c] * (256 - a)) >> 8);
      dp[3] = 255;
    }
  }
}

// Copies rows of an opaque part of an ARGB8888 surface onto the target as they are.
void CopySurface(SDL_Surface* dst, int x, int y, SDL_Surface* src, SDL_Rect from) {
  for (int row = 0; row < from.h; ++row)
    std::memcpy(static_cast<Uint8*>(dst->pixels) + (y + row) * dst->pitch + x * 4,
                static_cast<const Uint8*>(src->pixels) + (from.y + row) * src->pitch + from.x * 4,
                static_cast<size_t>(from.w) * 4);
}

}  // namespace

std::vector<Painter::Run> Painter::OpaqueRuns(const SDL_Surface* s) {
  std::vector<Run> runs(static_cast<size_t>(s->h), Run{0, 0});
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Run& best = runs[static_cast<size_t>(y)];
    for (int x = 0; x < s->w;) {
      if (row[x * 4 + 3] != 255) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < s->w && row[x * 4 + 3] == 255) ++x;
      if (x - start > best.second - best.first) best = {start, x};
    }
  }
  return runs;
}

void Painter::BlitScaledDirect(SDL_Surface* src, SDL_Rect from, SDL_Rect to, Uint8 alpha,
                               const std::vector<Run>* runs) {
  if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
  SDL_Rect area{0, 0, target_->w, target_->h}, cut;
  if (!SDL_IntersectRect(&to, &clip_, &cut) || !SDL_IntersectRect(&cut, &area, &cut)) return;
  DirectOp op;
  op.to = cut;
  op.src = src;
  op.scaled = true;
  op.full = to;
  op.from = from;
  op.alpha = alpha + (alpha >> 7);
  if (alpha == 255 && runs && !runs->empty()) op.runs = runs->data();
  ops_.push_back(op);
}

void Painter::BlitDirect(SDL_Surface* src, SDL_Rect from, int x, int y, Uint8 alpha,
                         const std::vector<Run>* runs) {
  SDL_Rect to{x, y, from.w, from.h}, area{0, 0, target_->w, target_->h}, cut;
  if (!SDL_IntersectRect(&to, &clip_, &cut) || !SDL_IntersectRect(&cut, &area, &cut)) return;
  DirectOp op;
  op.to = cut;
  op.src = src;
  op.sx = from.x + cut.x - x;
  op.sy = from.y + cut.y - y;
  op.alpha = alpha + (alpha >> 7);
  if (alpha == 255 && runs && !runs->empty()) op.runs = runs->data();
  ops_.push_back(op);
}

void Painter::BakeShape(SDL_Surface* s, const SpriteDef& def, Pad pad, int w, int h,
                        bool withShadow, float scale) {
  scale = std::max(scale, 0.01f);
  const Vec2 half{w * 0.5f, h * 0.5f};
  const float r = def.radius * scale, bw = def.border ? def.borderWidth * scale : 0.f;
  const Vec2 shadowOffset{2.f * scale, 6.f * scale};  // right and down, in pixels
  const float blur = std::max(1.f, 5.f * scale);
  eng::Color shade = eng::Color::FromHex("#3b1d08");
  shade.a = 0.28f;
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Vec2 p{x + 0.5f - pad.l - half.x, y + 0.5f - pad.t - half.y};
      Uint8* px = row + x * 4;
      if (withShadow) {
        float d = Distance(def.shape, p - shadowOffset, {half.x + bw, half.y + bw}, r + bw);
        Over(px, shade, std::clamp(0.5f - d / blur, 0.f, 1.f));
      }
      if (bw > 0)
        Over(px, def.borderColor,
             std::clamp(0.5f - Distance(def.shape, p, {half.x + bw, half.y + bw}, r + bw), 0.f,
                        1.f));
      Over(px, def.color, std::clamp(0.5f - Distance(def.shape, p, half, r), 0.f, 1.f));
    }
  }
}

void Painter::BakeBackdrop(SDL_Surface* s, const SpriteDef* back, Pad pad, int w, int h,
                           float scale) {
  if (!back || back->shape == SpriteDef::Shape::Glyph) return;
  if (back->shape == SpriteDef::Shape::Art)
    BakeArt(s, *back, pad, w, h, false);
  else
    BakeShape(s, *back, pad, w, h, back->shadow, scale);
}

void Painter::BakeArt(SDL_Surface* s, const SpriteDef& def, Pad pad, int w, int h, bool over) {
  int aw = std::max(1, static_cast<int>(std::lround(w * def.size)));
  int ah = std::max(1, static_cast<int>(std::lround(h * def.size)));
  SDL_Surface* a = svg_.Render(def.art, aw, ah);
  if (!a) return;
  if (def.color != eng::Color::White()) {
    SDL_Color c = ToSdl(def.color);
    SDL_SetSurfaceColorMod(a, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(a, c.a);
  }
  // Onto an empty surface the drawing is copied as it is: blending onto transparent
  // pixels would darken its soft edges.
  SDL_SetSurfaceBlendMode(a, over ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_Rect dst{pad.l + (w - a->w) / 2, pad.t + (h - a->h) / 2, a->w, a->h};
  SDL_BlitSurface(a, nullptr, s, &dst);
  SDL_FreeSurface(a);
}

void Painter::BakeGlyph(SDL_Surface* s, SDL_Surface* cell, const SpriteDef& def,
                        const SpriteDef* back, Pad pad, int w, int h, float scale) {
  BakeBackdrop(s, back, pad, w, h, scale);
  if (!cell) {
    SpriteDef disc;
    disc.shape = SpriteDef::Shape::Circle;
    disc.color = eng::Color::FromHex("#f2b84b");
    BakeShape(s, disc, pad, w, h, false, scale);
    return;
  }
  const SDL_Rect src{0, 0, cell->w, cell->h};
  float k = std::min(static_cast<float>(w) / src.w, static_cast<float>(h) / src.h) * def.size;
  int gw = std::max(1, static_cast<int>(std::lround(src.w * k)));
  int gh = std::max(1, static_cast<int>(std::lround(src.h * k)));
  SDL_Surface* g2 = SDL_CreateRGBSurfaceWithFormat(0, gw, gh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!g2) return;
  SDL_Rect from = src;
  // Both are RGBA32, so the stretch reads the cell and writes nothing of it (the worker
  // uses the cells too).
  if (SDL_SoftStretchLinear(cell, &from, g2, nullptr) != 0) {
    SDL_FreeSurface(g2);
    return;
  }
  if (def.color != eng::Color::White()) {
    SDL_Color c = ToSdl(def.color);
    SDL_SetSurfaceColorMod(g2, c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(g2, c.a);
  }
  SDL_SetSurfaceBlendMode(g2, SDL_BLENDMODE_BLEND);
  SDL_Rect dst{pad.l + (w - gw) / 2, pad.t + (h - gh) / 2, gw, gh};
  SDL_BlitSurface(g2, nullptr, s, &dst);
  SDL_FreeSurface(g2);
}

SDL_Surface* Painter::Render(const SpriteDef& def, const SpriteDef* back, SDL_Surface* glyph, int w,
                             int h, Pad& pad, float scale) {
  scale = std::max(scale, 0.01f);
  bool shadow = def.shape != SpriteDef::Shape::Glyph && def.shadow;
  // The shadow falls 2 px right and 6 px down with a 5 px blur (design pixels).
  auto room = [&](const SpriteDef& d, Pad& p) {
    int bw = d.border ? static_cast<int>(std::ceil(d.borderWidth * scale)) : 0;
    bool sh = d.shape != SpriteDef::Shape::Glyph && d.shape != SpriteDef::Shape::Art && d.shadow;
    p.l = std::max(p.l, bw + 1);
    p.t = std::max(p.t, bw + 1);
    p.r = std::max(p.r, bw + 1 + (sh ? static_cast<int>(std::ceil(5 * scale)) : 0));
    p.b = std::max(p.b, bw + 1 + (sh ? static_cast<int>(std::ceil(9 * scale)) : 0));
  };
  pad = Pad{};
  room(def, pad);
  const bool layered = def.shape == SpriteDef::Shape::Glyph || def.shape == SpriteDef::Shape::Art;
  if (!layered) back = nullptr;
  if (back) room(*back, pad);
  // The renderer's own pixel order, so that drawing it is a plain blended copy.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w + pad.l + pad.r, h + pad.t + pad.b, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  if (def.shape == SpriteDef::Shape::Glyph) {
    BakeGlyph(s, glyph, def, back, pad, w, h, scale);
  } else if (def.shape == SpriteDef::Shape::Art && def.sliced) {
    BakeSliced(s, def, pad, w, h, scale);
  } else if (def.shape == SpriteDef::Shape::Art) {
    BakeBackdrop(s, back, pad, w, h, scale);
    BakeArt(s, def, pad, w, h, !def.backdrop.empty());
  } else {
    BakeShape(s, def, pad, w, h, shadow, scale);
  }
  return s;
}

namespace {

// Multiplies a colour into the pixels of an ARGB8888 surface.
void Tint(SDL_Surface* s, SDL_Color tc) {
  const unsigned mr = tc.r, mg = tc.g, mb = tc.b, ma = tc.a;
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint8* px = row + x * 4;  // B, G, R, A
      px[0] = static_cast<Uint8>(px[0] * mb / 255);
      px[1] = static_cast<Uint8>(px[1] * mg / 255);
      px[2] = static_cast<Uint8>(px[2] * mr / 255);
      px[3] = static_cast<Uint8>(px[3] * ma / 255);
    }
  }
}

SDL_Color Opaque(SDL_Color c) { return {c.r, c.g, c.b, 255}; }

}  // namespace

void Painter::BakeSliced(SDL_Surface* s, const SpriteDef& def, Pad pad, int w, int h, float scale) {
  int nw = 0, nh = 0;
  if (!svg_.NaturalSize(def.art, nw, nh)) return;
  SDL_Surface* drawn = svg_.Render(def.art, std::max(1, static_cast<int>(std::lround(nw * scale))),
                                   std::max(1, static_cast<int>(std::lround(nh * scale))));
  if (!drawn) return;
  SDL_Surface* a = SDL_ConvertSurfaceFormat(drawn, s->format->format, 0);
  SDL_FreeSurface(drawn);
  if (!a) return;
  if (def.color != eng::Color::White()) Tint(a, ToSdl(def.color));
  // Per axis, where the corners end in the drawing and in the rectangle. A rectangle
  // smaller than both corners shrinks them alike.
  auto cuts = [](float lo, float hi, float k, int have, int want, int from[4], int to[4]) {
    int a0 = std::clamp(static_cast<int>(std::lround(lo * k)), 0, have - 1);
    int a1 = std::clamp(static_cast<int>(std::lround(hi * k)), 0, have - 1 - a0);
    from[0] = 0, from[1] = a0, from[2] = have - a1, from[3] = have;
    if (a0 + a1 > want) {
      const int shrunk = static_cast<int>(std::lround(static_cast<float>(want) * a0 / (a0 + a1)));
      a1 = want - shrunk;
      a0 = shrunk;
    }
    to[0] = 0, to[1] = a0, to[2] = want - a1, to[3] = want;
  };
  int fx[4], tx[4], fy[4], ty[4];
  cuts(def.slice.l, def.slice.r, static_cast<float>(a->w) / static_cast<float>(nw), a->w, w, fx,
       tx);
  cuts(def.slice.t, def.slice.b, static_cast<float>(a->h) / static_cast<float>(nh), a->h, h, fy,
       ty);
  SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_NONE);  // copied as it is, like a whole drawing
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect from{fx[i], fy[j], fx[i + 1] - fx[i], fy[j + 1] - fy[j]};
      SDL_Rect to{pad.l + tx[i], pad.t + ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]};
      if (from.w < 1 || from.h < 1 || to.w < 1 || to.h < 1) continue;
      if (from.w == to.w && from.h == to.h)
        SDL_BlitSurface(a, &from, s, &to);
      else if (SDL_SoftStretchLinear(a, &from, s, &to) != 0)
        SDL_SoftStretch(a, &from, s, &to);
    }
  SDL_FreeSurface(a);
}

void Painter::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workCv_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    Made made{job.key, job.look, job.w, job.h, {}, nullptr, {}};
    made.surface = Render(job.def, job.hasBack ? &job.back : nullptr, job.glyph, job.w, job.h,
                          made.pad, job.scale);
    if (made.surface && (job.tint.r != 255 || job.tint.g != 255 || job.tint.b != 255))
      Tint(made.surface, job.tint);
    if (made.surface) made.runs = OpaqueRuns(made.surface);
    lock.lock();
    made_.push_back(std::move(made));
    busy_ = false;
    doneCv_.notify_all();
  }
}

void Painter::Request(const std::string& key, const std::string& look, const SpriteDef& def, int w,
                      int h, SDL_Color tint) {
  if (auto it = pending_.find(key); it != pending_.end()) {
    it->second = frame_;
    return;
  }
  // A size is made once it is asked for two frames running: during a zoom or a tween the
  // stand-in is drawn, and no size is made that is gone a frame later.
  auto [a, isNew] = asked_.try_emplace(key);
  const bool steady = !isNew && a->second.frame == frame_ - 1;
  a->second.frame = frame_;
  a->second.job = Job{key, look, def, {}, false, GlyphOf(def), w, h, tint, lb_.scale};
  if (const SpriteDef* back = def.backdrop.empty() ? nullptr : book_->Find(def.backdrop)) {
    a->second.job.back = *back;
    a->second.job.hasBack = true;
  }
  if (!steady) return;
  Job job = std::move(a->second.job);
  asked_.erase(a);
  Enqueue(std::move(job));
}

void Painter::Enqueue(Job job) {
  pending_[job.key] = frame_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  workCv_.notify_one();
}

void Painter::TakeMade() {
  std::vector<Made> made;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    made.swap(made_);
    // Sizes no longer asked for (a zoom or a tween went past them) are not made.
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(),
                               [&](const Job& j) {
                                 auto it = pending_.find(j.key);
                                 if (it == pending_.end() || it->second >= frame_ - 1) return false;
                                 pending_.erase(it);
                                 return true;
                               }),
                jobs_.end());
  }
  for (auto it = asked_.begin(); it != asked_.end();)
    it = it->second.frame < frame_ - 1 ? asked_.erase(it) : std::next(it);
  for (Made& m : made) {
    auto it = pending_.find(m.key);
    const bool wanted = it != pending_.end() && it->second >= frame_ - 1;
    if (it != pending_.end()) pending_.erase(it);
    if (!m.surface) continue;
    if (!wanted || baked_.count(m.key)) {
      SDL_FreeSurface(m.surface);
      continue;
    }
    Keep(m.key, m.look, m.surface, m.w, m.h, m.pad, false, &m.runs);
  }
}

void Painter::Settle() {
  for (auto it = asked_.begin(); it != asked_.end();) {  // the sizes the last frame asked for
    if (it->second.frame == frame_) Enqueue(std::move(it->second.job));
    it = asked_.erase(it);
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    doneCv_.wait(lock, [&] { return jobs_.empty() && !busy_; });
  }
  TakeMade();
}

Painter::Baked* Painter::Keep(const std::string& key, const std::string& look, SDL_Surface* s,
                              int w, int h, Pad pad, bool transient, std::vector<Run>* runs) {
  bakedPixels_ += static_cast<size_t>(s->w) * static_cast<size_t>(s->h);
  if (!transient && !look.empty()) resized_.insert(look);
  Baked& b = baked_[key];
  b = Baked{nullptr, nullptr, w, h, pad, frame_, transient, look, {}, 0};
  b.made = frame_;
  if (DirectFormat(target_)) {
    b.runs = runs ? std::move(*runs) : OpaqueRuns(s);
    b.surface = s;  // drawn straight into the target; a texture only when one is needed
  } else {
    b.tex = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (!b.tex) {
      bakedPixels_ -= std::min(bakedPixels_, b.pixels());
      baked_.erase(key);
      return nullptr;
    }
    SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_BLEND);
  }
  return &b;
}

Painter::Found Painter::Look(const std::string& name, const SpriteDef& def, int w, int h,
                             eng::Color tint) {
  // The look in the colour it is drawn in; a fade is applied when it is drawn.
  const SDL_Color tc = Opaque(ToSdl(tint));
  const bool tinted = tc.r != 255 || tc.g != 255 || tc.b != 255;
  std::string look = name;
  if (tinted) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", tc.r, tc.g, tc.b);
    look += hex;
  }
  const std::string key = look + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
  if (auto it = baked_.find(key); it != baked_.end()) {
    it->second.lastUsed = frame_;
    return {&it->second, 1, 1};
  }
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return {};
  // Another size of the same look stands in, scaled, while this size is made off the
  // frame: a zoom or a scale tween never waits for a drawing to be rasterised.
  {
    Baked* near = nullptr;
    float best = 0;
    for (auto& [k, b] : baked_) {
      // Only a size made in an earlier frame: the first frame of a scene makes every size.
      if (b.look != look || b.transient || b.made == frame_) continue;
      const float off = std::fabs(std::log(static_cast<float>(b.w) / static_cast<float>(w))) +
                        std::fabs(std::log(static_cast<float>(b.h) / static_cast<float>(h)));
      if (!near || off < best) {
        near = &b;
        best = off;
      }
    }
    if (near && best < 2.2f) {  // within about three times the size either way
      near->lastUsed = frame_;
      Request(key, look, def, w, h, tc);
      return {near, static_cast<float>(w) / static_cast<float>(near->w),
              static_cast<float>(h) / static_cast<float>(near->h)};
    }
  }
  Pad pad;
  const SpriteDef* back = def.backdrop.empty() ? nullptr : book_->Find(def.backdrop);
  SDL_Surface* s = Render(def, back, GlyphOf(def), w, h, pad, lb_.scale);
  if (!s) return {};
  if (tinted) Tint(s, tc);
  Baked* b = Keep(key, look, s, w, h, pad, false);
  return {b, 1, 1};
}

Painter::Baked* Painter::Bake(const std::string& name, const SpriteDef& def, int w, int h,
                              int radialSteps, eng::Color tint) {
  // A radially cut look, the tint multiplied into its pixels.
  SDL_Color tc = ToSdl(tint);
  const bool tinted = tc.r != 255 || tc.g != 255 || tc.b != 255 || tc.a != 255;
  const std::string baseKey = name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
  std::string key = baseKey;
  if (radialSteps >= 0) key += 'r' + std::to_string(radialSteps);
  if (tinted) {
    char hex[12];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", tc.r, tc.g, tc.b, tc.a);
    key += hex;
  }
  if (auto it = baked_.find(key); it != baked_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return nullptr;
  Pad pad;
  SDL_Surface* s = nullptr;
  {
    Base& base = bases_[baseKey];
    if (!base.surface) {
      const SpriteDef* back = def.backdrop.empty() ? nullptr : book_->Find(def.backdrop);
      base.surface = Render(def, back, GlyphOf(def), w, h, base.pad, lb_.scale);
      if (!base.surface) {
        bases_.erase(baseKey);
        return nullptr;
      }
    }
    if (radialSteps >= 0 && base.angle.empty()) {
      const float cx = base.pad.l + w * 0.5f, cy = base.pad.t + h * 0.5f;
      for (int y = 0; y < base.surface->h; ++y)
        for (int x = 0; x < base.surface->w; ++x) {
          float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
          float a = std::atan2(dx, dy);
          base.angle.push_back(a < 0 ? a + 2 * kPi : a);
          base.dist.push_back(std::sqrt(dx * dx + dy * dy));
        }
    }
    base.lastUsed = frame_;
    pad = base.pad;
    s = SDL_DuplicateSurface(base.surface);
    if (!s) return nullptr;
    // Radial fills keep the part swept clockwise from twelve o'clock, the cut softened.
    const float sweep = 2 * kPi * static_cast<float>(radialSteps) / kRadialSteps;
    const unsigned mr = tc.r, mg = tc.g, mb = tc.b, ma = tc.a;
    size_t i = 0;
    for (int y = 0; y < s->h; ++y) {
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x, ++i) {
        Uint8* px = row + x * 4;  // B, G, R, A
        unsigned a = px[3];
        if (radialSteps >= 0)
          a = static_cast<unsigned>(
              a * std::clamp((sweep - base.angle[i]) * base.dist[i] + 0.5f, 0.f, 1.f));
        if (tinted) {
          px[0] = static_cast<Uint8>(px[0] * mb / 255);
          px[1] = static_cast<Uint8>(px[1] * mg / 255);
          px[2] = static_cast<Uint8>(px[2] * mr / 255);
          a = a * ma / 255;
        }
        px[3] = static_cast<Uint8>(a);
      }
    }
  }
  if (!s) return nullptr;
  return Keep(key, "", s, w, h, pad, true);
}

SDL_Texture* Painter::TextureOf(Baked& b) {
  if (!b.tex && b.surface) {
    b.tex = SDL_CreateTextureFromSurface(r_, b.surface);
    if (b.tex) SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_BLEND);
  }
  return b.tex;
}

void Painter::CopyLook(Baked& b, const SDL_Rect& from, const SDL_FRect& to, Uint8 alpha) {
  if (b.surface && DirectFormat(target_)) {
    const int x = static_cast<int>(to.x), y = static_cast<int>(to.y);
    const int w = static_cast<int>(std::lround(to.w)), h = static_cast<int>(std::lround(to.h));
    if (w == from.w && h == from.h)
      BlitDirect(b.surface, from, x, y, alpha, &b.runs);
    else
      BlitScaledDirect(b.surface, from, SDL_Rect{x, y, w, h}, alpha, &b.runs);
    return;
  }
  if (!Shows(to)) return;
  FlushFills();
  SDL_Texture* tex = TextureOf(b);
  if (!tex) return;
  SDL_SetTextureAlphaMod(tex, alpha);
  SDL_RenderCopyF(r_, tex, &from, &to);
  SDL_SetTextureAlphaMod(tex, 255);
}

bool Painter::Shows(const SDL_FRect& to) const {
  // A GPU renderer keeps tens of KB for each change of texture in a frame, whether the
  // copy lands in view or not: a copy that falls outside the area drawn is left out.
  return to.x < static_cast<float>(clip_.x + clip_.w) &&
         to.y < static_cast<float>(clip_.y + clip_.h) &&
         to.x + to.w > static_cast<float>(clip_.x) && to.y + to.h > static_cast<float>(clip_.y);
}

void Painter::DrawBaked(Baked& b, const eng::DrawItem& d, float kx, float ky, Uint8 alpha) {
  Vec2 centre = DesignToWindow(lb_, d.rect.center);
  const float pl = static_cast<float>(b.pad.l) * kx, pt = static_cast<float>(b.pad.t) * ky;
  const float bw = static_cast<float>(b.w) * kx, bh = static_cast<float>(b.h) * ky;
  SDL_FRect dst{std::round(centre.x - bw * 0.5f) - pl, std::round(centre.y - bh * 0.5f) - pt,
                static_cast<float>(b.w + b.pad.l + b.pad.r) * kx,
                static_cast<float>(b.h + b.pad.t + b.pad.b) * ky};
  int flip =
      (d.rect.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.rect.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  bool filled = d.fillMethod != eng::FillMethod::None && d.fill < 1.f;
  if (filled && d.fill <= 0.f) return;
  if (filled && (d.rotation != 0 || flip)) {
    // Cut fills that are not a straight crop go through the geometry path.
    float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
    std::vector<Vec2> poly = ApplyFill(Outline(SpriteDef::Shape::Rect, w, h, 0), d, w, h);
    FlushFills();
    Tex t{TextureOf(b), SDL_Rect{b.pad.l, b.pad.t, b.w, b.h}};
    FillPolygon(poly, d, eng::Color{1, 1, 1, static_cast<float>(alpha) / 255.f}, {}, &t, {w, h});
    return;
  }
  if (filled) {
    // Horizontal fills grow from the left, vertical ones from the bottom.
    SDL_Rect src{b.pad.l, b.pad.t, b.w, b.h};
    SDL_FRect part{dst.x + pl, dst.y + pt, bw, bh};
    if (d.fillMethod == eng::FillMethod::Horizontal) {
      src.w = static_cast<int>(std::lround(b.w * d.fill));
      part.w = static_cast<float>(src.w) * kx;
    } else {
      int keep = static_cast<int>(std::lround(b.h * d.fill));
      src.y += b.h - keep;
      src.h = keep;
      part.y += static_cast<float>(b.h - keep) * ky;
      part.h = static_cast<float>(keep) * ky;
    }
    if (src.w <= 0 || src.h <= 0) return;
    CopyLook(b, src, part, alpha);
    return;
  }
  if (d.rotation == 0 && !flip) {
    CopyLook(b, SDL_Rect{0, 0, b.w + b.pad.l + b.pad.r, b.h + b.pad.t + b.pad.b}, dst, alpha);
    return;
  }
  FlushFills();
  SDL_Texture* tex = TextureOf(b);
  if (!tex) return;
  SDL_FPoint pivot{pl + bw * 0.5f, pt + bh * 0.5f};
  SDL_SetTextureAlphaMod(tex, alpha);
  SDL_RenderCopyExF(r_, tex, nullptr, &dst, -d.rotation, &pivot,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureAlphaMod(tex, 255);
}

void Painter::DrawTextured(const Tex& t, const eng::DrawItem& d, float share, eng::Color tint) {
  float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
  if (w < 0.5f || h < 0.5f || !t.tex) return;
  float qw = w, qh = h;
  if (share > 0) {  // keep the image's proportions, at `share` of the rectangle
    float s = std::min(w / static_cast<float>(t.src.w), h / static_cast<float>(t.src.h)) * share;
    qw = static_cast<float>(t.src.w) * s;
    qh = static_cast<float>(t.src.h) * s;
  }
  std::vector<Vec2> poly = ApplyFill(Outline(SpriteDef::Shape::Rect, qw, qh, 0), d, qw, qh);
  FillPolygon(poly, d, tint, {}, &t, {qw, qh});
}

void Painter::DrawPlaceholder(const eng::DrawItem& d) {
  if (missingLogged_.insert(d.sprite).second)
    eng::Log::Warning("Missing sprite \"" + d.sprite + "\"");
  // Magenta with a dark cross (the cross ignores rotation: it only has to be seen).
  float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
  eng::DrawItem box = d;
  box.color = {1, 0, 1, d.color.a};
  box.fillMethod = eng::FillMethod::None;
  FillRect(box);
  FlushFills();
  Vec2 a = DesignToWindow(lb_, d.rect.center - Vec2{w / 2, h / 2});
  Vec2 b = DesignToWindow(lb_, d.rect.center + Vec2{w / 2, h / 2});
  SDL_SetRenderDrawColor(r_, 26, 0, 26, static_cast<Uint8>(std::clamp(d.color.a, 0.f, 1.f) * 255));
  for (int o = -1; o <= 1; ++o) {
    SDL_RenderDrawLineF(r_, a.x + o, a.y, b.x + o, b.y);
    SDL_RenderDrawLineF(r_, a.x + o, b.y, b.x + o, a.y);
  }
}

Painter::Run Painter::OpaqueCols(const DirectOp& op, int y) const {
  int a, b;
  if (op.scaled) {
    const auto [l, r] = op.runs[op.from.y + ScaledIndex(y - op.full.y, op.from.h, op.full.h)];
    const int sl = std::max(l, op.from.x) - op.from.x,
              sr = std::min(r, op.from.x + op.from.w) - op.from.x;
    if (sl >= sr) return {0, 0};
    a = op.full.x + FirstScaledAt(sl, op.from.w, op.full.w);
    b = op.full.x + FirstScaledAt(sr, op.from.w, op.full.w);
  } else {
    const auto [l, r] = op.runs[op.sy + y - op.to.y];
    a = l - op.sx + op.to.x;
    b = r - op.sx + op.to.x;
  }
  a = std::max(a, op.to.x);
  b = std::min(b, op.to.x + op.to.w);
  return a < b ? Run{a, b} : Run{0, 0};
}

Painter::Run Painter::HiddenBy(const DirectOp& op, int y0, int y1) const {
  if (!op.src) return op.solid.w > 0 ? Run{op.solid.x, op.solid.x + op.solid.w} : Run{0, 0};
  if (!op.runs) return {0, 0};
  int a = op.to.x, b = op.to.x + op.to.w;
  for (int y = y0; y < y1 && a < b; ++y) {
    const Run r = OpaqueCols(op, y);
    a = std::max(a, r.first);
    b = std::min(b, r.second);
  }
  return a < b ? Run{a, b} : Run{0, 0};
}

void Painter::FlushFills() {
  if (ops_.empty()) return;
  SDL_RenderFlush(r_);  // what the renderer still holds lies below
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) {
    ops_.clear();
    return;
  }
  int top = target_->h, bottom = 0;
  cols_.clear();
  for (DirectOp& op : ops_) {
    top = std::min(top, op.to.y);
    bottom = std::max(bottom, op.to.y + op.to.h);
    if (!op.scaled) continue;
    op.cols = cols_.size();  // the source column of each column of op.to
    for (int x = op.to.x; x < op.to.x + op.to.w; ++x)
      cols_.push_back(op.from.x + ScaledIndex(x - op.full.x, op.from.w, op.full.w));
  }
  // Rectangles that cover a band's rows are not blended at once: they fold into spans of
  // the band (each the sum of the rectangles over it), which are blended when a copy lays
  // something over them or at the end of the band. A stack of translucent backdrops is
  // then one pass wherever nothing is drawn between them.
  std::vector<Span>& spans = spans_;
  constexpr int kBand = 16;  // 16 rows of a 1280-pixel target: 80 KB
  for (int y0 = top; y0 < bottom; y0 += kBand) {
    const int y1 = std::min(bottom, y0 + kBand);
    spans.clear();
    // Blends the parts of the spans within [x0, x1) and leaves the rest waiting.
    // `blend` false: the part is about to be covered, so it is only dropped.
    auto settle = [&](int x0, int x1, bool blend) {
      for (size_t i = 0; i < spans.size();) {
        Span s = spans[i];
        if (s.x1 <= x0 || s.x0 >= x1) {
          ++i;
          continue;
        }
        const int a = std::max(x0, s.x0), b = std::min(x1, s.x1);
        if (blend) BlendRect(target_, SDL_Rect{a, y0, b - a, y1 - y0}, s.add, s.keep);
        spans.erase(spans.begin() + static_cast<long>(i));
        if (s.x0 < a) {
          Span left = s;
          left.x1 = a;
          spans.insert(spans.begin() + static_cast<long>(i++), left);
        }
        if (b < s.x1) {
          Span right = s;
          right.x0 = b;
          spans.insert(spans.begin() + static_cast<long>(i++), right);
        }
      }
    };
    // Lays a rectangle over [x0, x1) of the band onto the spans.
    auto fold = [&](int x0, int x1, const float add[4], float keep) {
      for (int edge : {x0, x1})
        for (size_t i = 0; i < spans.size(); ++i)
          if (spans[i].x0 < edge && edge < spans[i].x1) {
            Span right = spans[i];
            right.x0 = edge;
            spans[i].x1 = edge;
            spans.insert(spans.begin() + static_cast<long>(i) + 1, right);
            break;
          }
      int covered = x0;
      const size_t n = spans.size();
      for (size_t i = 0; i < n; ++i) {
        const int sx0 = spans[i].x0, sx1 = spans[i].x1;
        if (sx1 <= x0 || sx0 >= x1) continue;
        if (sx0 > covered)
          spans.push_back(Span{covered, sx0, {add[0], add[1], add[2], add[3]}, keep});
        for (int c = 0; c < 4; ++c) spans[i].add[c] = add[c] + keep * spans[i].add[c];
        spans[i].keep *= keep;
        covered = spans[i].x1;
      }
      if (covered < x1) spans.push_back(Span{covered, x1, {add[0], add[1], add[2], add[3]}, keep});
      std::sort(spans.begin(), spans.end(),
                [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    };
    // What of each operation is left in view by the opaque parts of those after it.
    visible_.clear();
    hidden_.clear();
    first_.assign(ops_.size() + 1, 0);
    hides_.assign(ops_.size(), Run{0, 0});
    for (size_t k = ops_.size(); k-- > 0;) {
      const DirectOp& op = ops_[k];
      const int from = std::max(y0, op.to.y), to = std::min(y1, op.to.y + op.to.h);
      first_[k] = visible_.size();
      if (from >= to) continue;
      const Run hid = from == y0 && to == y1 ? HiddenBy(op, y0, y1) : Run{0, 0};
      hides_[k] = hid;
      int x = op.to.x;
      const int end = op.to.x + op.to.w;
      for (const auto& [h0, h1] : hidden_) {  // sorted, apart
        if (h1 <= x) continue;
        if (h0 >= end) break;
        if (h0 > x) visible_.push_back({x, h0});
        x = std::max(x, h1);
      }
      if (x < end) visible_.push_back({x, end});
      if (hid.first < hid.second) {
        hidden_.push_back(hid);
        std::sort(hidden_.begin(), hidden_.end());
        size_t n = 0;
        for (size_t i = 1; i < hidden_.size(); ++i)
          if (hidden_[i].first <= hidden_[n].second)
            hidden_[n].second = std::max(hidden_[n].second, hidden_[i].second);
          else
            hidden_[++n] = hidden_[i];
        hidden_.resize(n + 1);
      }
    }
    for (size_t k = 0; k < ops_.size(); ++k) {
      const DirectOp& op = ops_[k];
      const int from = std::max(y0, op.to.y), to = std::min(y1, op.to.y + op.to.h);
      if (from >= to) continue;
      const size_t endSeg = k == 0 ? visible_.size() : first_[k - 1];
      const bool folds = !op.src && from == y0 && to == y1;
      const Run hid = hides_[k];
      const bool hides = hid.first < hid.second;
      for (size_t i = first_[k]; i < endSeg; ++i) {
        const auto [x0, x1] = visible_[i];
        if (folds) {
          if (hides) settle(x0, x1, false);  // an opaque rectangle: what waited is covered
          fold(x0, x1, op.add, op.keep);
          continue;
        }
        if (hides) {
          const int s0 = std::max(x0, hid.first), s1 = std::min(x1, hid.second);
          if (s0 < s1) settle(s0, s1, false);
        }
        settle(x0, x1, true);
        if (!op.src) {
          BlendRect(target_, SDL_Rect{x0, from, x1 - x0, to - from}, op.add, op.keep);
          continue;
        }
        // Row by row, the opaque run of the look is copied and the rest blended.
        for (int y = from; y < to; ++y) {
          const Run run = op.runs ? OpaqueCols(op, y) : Run{x1, x1};
          const int c0 = std::clamp(run.first, x0, x1), c1 = std::clamp(run.second, c0, x1);
          for (const auto& [a, b, opaque] :
               {std::tuple{x0, c0, false}, std::tuple{c0, c1, true}, std::tuple{c1, x1, false}}) {
            if (a >= b) continue;
            const SDL_Rect row{a, y, b - a, 1};
            if (op.scaled) {
              BlendScaled(target_, row, op.src, op.from, op.full, op.alpha, cols_.data() + op.cols,
                          op.to.x, opaque);
              continue;
            }
            const SDL_Rect part{op.sx + a - op.to.x, op.sy + y - op.to.y, row.w, 1};
            if (opaque)
              CopySurface(target_, row.x, row.y, op.src, part);
            else
              BlendSurface(target_, row.x, row.y, op.src, part, op.alpha);
          }
        }
      }
    }
    settle(0, target_->w, true);
  }
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  ops_.clear();
}

void Painter::FillRect(const eng::DrawItem& d) {
  float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
  if (d.rotation != 0 || (d.fillMethod == eng::FillMethod::Radial360 && d.fill < 1.f)) {
    FlushFills();
    FillPolygon(ApplyFill(Outline(SpriteDef::Shape::Rect, w, h, 0), d, w, h), d, d.color);
    return;
  }
  float fw = w, fh = h;
  if (d.fillMethod == eng::FillMethod::Horizontal) fw = w * std::clamp(d.fill, 0.f, 1.f);
  if (d.fillMethod == eng::FillMethod::Vertical) fh = h * std::clamp(d.fill, 0.f, 1.f);
  if (fw <= 0 || fh <= 0) return;
  // Horizontal fills grow from the left, vertical ones from the bottom.
  Vec2 tl = DesignToWindow(lb_, {d.rect.center.x - w / 2, d.rect.center.y - h / 2 + fh});
  SDL_FRect r{tl.x, tl.y, fw * lb_.scale, fh * lb_.scale};
  SDL_Color sc = ToSdl(d.color);
  if (DirectFormat(target_)) {
    // The software renderer's own blend is slow for large areas: blend the pixels here
    // (the same pixels it would cover), folding a rectangle laid on the last one into it.
    const float alpha = sc.a / 255.f;
    const float colour[4] = {sc.r / 255.f, sc.g / 255.f, sc.b / 255.f, 1.f};
    SDL_Rect px{static_cast<int>(r.x), static_cast<int>(r.y), std::max(1, static_cast<int>(r.w)),
                std::max(1, static_cast<int>(r.h))};
    SDL_Rect area{0, 0, target_->w, target_->h}, cut;
    if (!SDL_IntersectRect(&px, &clip_, &cut) || !SDL_IntersectRect(&cut, &area, &cut)) return;
    if (ops_.empty() || ops_.back().src || !SDL_RectEquals(&ops_.back().to, &cut))
      ops_.push_back(DirectOp{cut, nullptr, 0, 0, 256, {0, 0, 0, 0}, 1.f});
    DirectOp& op = ops_.back();
    for (int i = 0; i < 4; ++i) op.add[i] = colour[i] * alpha + op.add[i] * (1 - alpha);
    op.keep *= 1 - alpha;
    if (sc.a == 255) op.solid = cut;
    return;
  }
  FlushFills();
  SDL_SetRenderDrawBlendMode(r_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, sc.r, sc.g, sc.b, sc.a);
  SDL_RenderFillRectF(r_, &r);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Painter::DrawSprite(const eng::DrawItem& d) {
  float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
  if (w < 0.5f || h < 0.5f || d.color.a <= 0.f) return;

  std::string base = d.sprite.substr(
      d.sprite.find_last_of('/') == std::string::npos ? 0 : d.sprite.find_last_of('/') + 1);
  const SpriteDef* def = nullptr;
  SpriteDef plain;
  if (d.sprite.empty()) {
    plain.shape = SpriteDef::Shape::Rect;
    def = &plain;
  } else if (auto it = art_.find(base); it != art_.end()) {
    FlushFills();
    DrawTextured(it->second, d, 0, d.color);
    return;
  } else {
    def = book_ ? book_->Find(d.sprite) : nullptr;
  }
  if (!def) {
    DrawPlaceholder(d);
    return;
  }
  if (def->shape == SpriteDef::Shape::Art)
    if (auto it = art_.find(def->art.substr(def->art.find_last_of('/') + 1)); it != art_.end()) {
      DrawTextured(it->second, d, def->size, d.color);
      return;
    }
  eng::Color tint = d.color;
  // A plain rectangle needs no texture.
  if (def->shape == SpriteDef::Shape::Rect && !def->border && !def->shadow) {
    eng::DrawItem plainItem = d;
    plainItem.color = Mul(tint, def->color);
    FillRect(plainItem);
    return;
  }
  int pw = static_cast<int>(std::lround(w * lb_.scale)),
      ph = static_cast<int>(std::lround(h * lb_.scale));
  if (d.fillMethod == eng::FillMethod::Radial360 && d.fill < 1.f) {
    if (d.fill <= 0.f) return;
    int steps = std::max(1, static_cast<int>(std::lround(d.fill * kRadialSteps)));
    eng::DrawItem whole = d;
    whole.fillMethod = eng::FillMethod::None;
    if (Baked* b = Bake(d.sprite, *def, pw, ph, steps, tint)) DrawBaked(*b, whole);
    return;
  }
  Found f;
  if (!DirectFormat(target_) && (pw > out_.w || ph > out_.h)) {
    // Through the renderer a look larger than the output (a zoomed floor) is made at the
    // largest size of its proportions that the output holds and drawn stretched, smoothed
    // by the renderer: a zoom neither rasterises nor holds a drawing of up to twice the
    // output's pixels, and every step of it draws the same size.
    const float sw = w * lb_.scale, sh = h * lb_.scale;
    const float k = std::min(static_cast<float>(out_.w) / sw, static_cast<float>(out_.h) / sh);
    const int fw = std::clamp(static_cast<int>(std::lround(sw * k)), 1, out_.w);
    const int fh = std::clamp(static_cast<int>(std::lround(sh * k)), 1, out_.h);
    f = Look(d.sprite, *def, fw, fh, tint);
    f.kx *= static_cast<float>(pw) / static_cast<float>(fw);
    f.ky *= static_cast<float>(ph) / static_cast<float>(fh);
  } else {
    f = Look(d.sprite, *def, pw, ph, tint);
  }
  if (f.baked) DrawBaked(*f.baked, d, f.kx, f.ky, ToSdl(tint).a);
}

void Painter::DrawText(const eng::DrawItem& d) {
  if (d.text.empty() || d.color.a <= 0.f || d.fontSize <= 0) return;
  eng::Vec2 scale = d.object ? d.object->lossyScale() : eng::Vec2{1, 1};
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  if (sx < 1e-3f || sy < 1e-3f) return;
  // Text is rendered at the object's own size and scaled when drawn, so scale tweens
  // reuse one texture.
  int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(d.fontSize) * lb_.scale)));
  int wrap = std::max(0, static_cast<int>(std::lround(std::fabs(d.rect.size.x) / sx * lb_.scale)));
  int outline = d.outline ? std::max(1, px / 14) : 0;
  // Colours are rendered into the texture (a tinted copy is far slower in software);
  // only the alpha of a fade is applied when drawing.
  SDL_Color fillColor = ToSdl(d.color), lineColor = ToSdl(d.outlineColor);
  char colours[24];
  std::snprintf(colours, sizeof colours, "#%02x%02x%02x/%02x%02x%02x", fillColor.r, fillColor.g,
                fillColor.b, lineColor.r, lineColor.g, lineColor.b);
  const std::string head =
      d.text + '\x1f' + std::to_string(px) + (d.bold ? "b" : "r") + std::to_string(outline) + ":";
  const std::string tail =
      static_cast<char>('0' + static_cast<int>(d.align)) + std::string(colours);
  // A text on one line that fits is the same whatever its box's width (a zoom changes that
  // width every frame): it is kept once, made without wrapping.
  const std::string oneLine = head + "-" + tail;
  std::string key = head + std::to_string(wrap) + tail;
  auto it = texts_.find(oneLine);
  if (it != texts_.end() && wrap > 0 && it->second.lineW > wrap) it = texts_.end();
  if (it == texts_.end()) it = texts_.find(key);
  if (it == texts_.end()) {
    int lineW = 0, lineH = 0;
    if (d.text.find('\n') == std::string::npos)
      if (TTF_Font* f = Font(d.bold, px, 0);
          f && TTF_SizeUTF8(f, d.text.c_str(), &lineW, &lineH) == 0)
        if (wrap == 0 || lineW + 2 * outline <= wrap) {
          key = oneLine;
          wrap = 0;
        }
    TextTex t;
    auto render = [&](TTF_Font* f, SDL_Color colour, SDL_Texture*& tex, SDL_Surface*& pixels,
                      int& w, int& h) {
      if (!f) return;
      TTF_SetFontWrappedAlign(f, d.align == eng::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : d.align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, d.text.c_str(),
                                                      SDL_Color{colour.r, colour.g, colour.b, 255},
                                                      static_cast<Uint32>(wrap));
      if (!s) return;
      w = s->w;
      h = s->h;
      if (DirectFormat(target_) && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        pixels = s;  // drawn straight into the target; a texture only when one is needed
        return;
      }
      tex = SDL_CreateTextureFromSurface(r_, s);
      SDL_FreeSurface(s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    };
    render(Font(d.bold, px, 0), fillColor, t.fill, t.fillPixels, t.w, t.h);
    if (outline)
      render(Font(d.bold, px, outline), lineColor, t.outline, t.outlinePixels, t.ow, t.oh);
    t.lineW = key == oneLine ? lineW + 2 * outline : 0;
    it = texts_.emplace(key, t).first;
  }
  TextTex& t = it->second;
  t.lastUsed = frame_;
  if (!t.fill && !t.fillPixels) return;
  Vec2 c = DesignToWindow(lb_, d.rect.center);
  float boxW = std::fabs(d.rect.size.x) * lb_.scale;
  float w = static_cast<float>(t.w) * sx, h = static_cast<float>(t.h) * sy;
  float x = d.align == eng::TextAlign::Left    ? c.x - boxW / 2
            : d.align == eng::TextAlign::Right ? c.x + boxW / 2 - w
                                               : c.x - w / 2;
  SDL_FRect dst{x, c.y - h / 2, w, h};
  SDL_FPoint pivot{c.x - dst.x, c.y - dst.y};
  double angle = -d.rotation;
  // Unturned text at its own size goes straight into a software target.
  const bool direct = t.fillPixels && angle == 0 && sx == 1 && sy == 1;
  auto draw = [&](SDL_Texture*& tex, SDL_Surface* pixels, const SDL_FRect& to,
                  const SDL_FPoint& turn, Uint8 alpha) {
    if (direct && pixels) {
      BlitDirect(pixels, SDL_Rect{0, 0, pixels->w, pixels->h}, static_cast<int>(to.x),
                 static_cast<int>(to.y), alpha);
      return;
    }
    if (angle == 0 && !Shows(to)) return;
    FlushFills();
    if (!tex && pixels) {
      tex = SDL_CreateTextureFromSurface(r_, pixels);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    if (!tex) return;
    SDL_SetTextureAlphaMod(tex, alpha);
    if (angle == 0)
      SDL_RenderCopyF(r_, tex, nullptr, &to);
    else
      SDL_RenderCopyExF(r_, tex, nullptr, &to, angle, &turn, SDL_FLIP_NONE);
  };
  if (t.outline || t.outlinePixels) {
    float o = static_cast<float>(outline);
    SDL_FRect od{dst.x - o * sx, dst.y - o * sy, static_cast<float>(t.ow) * sx,
                 static_cast<float>(t.oh) * sy};
    SDL_FPoint op{c.x - od.x, c.y - od.y};
    draw(t.outline, t.outlinePixels, od, op,
         static_cast<Uint8>(lineColor.a * std::clamp(d.color.a, 0.f, 1.f)));
  }
  draw(t.fill, t.fillPixels, dst, pivot, fillColor.a);
}

void Painter::FreeText(TextTex& t) {
  if (t.fill) SDL_DestroyTexture(t.fill);
  if (t.outline) SDL_DestroyTexture(t.outline);
  if (t.fillPixels) SDL_FreeSurface(t.fillPixels);
  if (t.outlinePixels) SDL_FreeSurface(t.outlinePixels);
  t = TextTex{};
}

void Painter::Draw(const std::vector<eng::DrawItem>& items, int pixelW, int pixelH) {
  ++frame_;
  TakeMade();
  lb_ = FitDesign(static_cast<float>(pixelW), static_cast<float>(pixelH));
  out_ = {0, 0, pixelW, pixelH};
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_Rect area{static_cast<int>(std::lround(lb_.left)), static_cast<int>(std::lround(lb_.top)),
                static_cast<int>(std::lround(lb_.width)),
                static_cast<int>(std::lround(lb_.height))};
  const SDL_Color margin{27, 18, 9, 255}, page{246, 231, 200, 255};
  if (DirectFormat(target_)) {
    // Queued like any opaque rectangle: what the scene covers of them is never filled.
    auto opaque = [&](SDL_Rect r, SDL_Color c) {
      SDL_Rect whole{0, 0, target_->w, target_->h};
      if (!SDL_IntersectRect(&r, &whole, &r)) return;
      ops_.push_back(
          DirectOp{r, nullptr, 0, 0, 256, {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}, 0.f, r});
    };
    opaque({0, 0, target_->w, target_->h}, margin);
    opaque(area, page);
  } else {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, margin.r, margin.g, margin.b, margin.a);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawColor(r_, page.r, page.g, page.b, page.a);
    SDL_RenderFillRect(r_, &area);
  }
  SDL_RenderSetClipRect(r_, &area);
  clip_ = area;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  for (const eng::DrawItem& d : items) {
    if (d.kind == eng::DrawItem::Kind::Text)
      DrawText(d);
    else
      DrawSprite(d);
  }
  FlushFills();
  SDL_RenderSetClipRect(r_, nullptr);
  // Tinted and cut variants live while they are drawn (a fade makes one a frame).
  DropBaked([&](const Baked& b) { return b.transient && b.lastUsed < frame_ - 2; });
  if (!resized_.empty()) {
    // A look made at a new size needs its other sizes no longer once they are not drawn:
    // the sizes a zoom or a tween went through go now, not two seconds later.
    DropBaked([&](const Baked& b) {
      return !b.transient && b.lastUsed < frame_ && resized_.count(b.look) > 0;
    });
    resized_.clear();
#if defined(__GLIBC__)
    // Through the renderer a look's pixels are freed once uploaded: give them back.
    if (!DirectFormat(target_)) malloc_trim(0);
#endif
  }
  if (frame_ % 120 == 0 || bakedPixels_ > (64u << 20) / 4) {
    // Looks unused for two seconds go (sizes seen during a scale tween, old scenes).
    for (auto it = bases_.begin(); it != bases_.end();) {
      if (it->second.lastUsed < frame_ - 120) {
        SDL_FreeSurface(it->second.surface);
        it = bases_.erase(it);
      } else {
        ++it;
      }
    }
    DropBaked([&](const Baked& b) {
      return b.lastUsed < frame_ - 120 || bakedPixels_ > (64u << 20) / 4;
    });
  }
  if (frame_ % 120 == 0) {
    for (auto it = texts_.begin(); it != texts_.end();) {  // counters make a text a change
      if (it->second.lastUsed < frame_ - 120) {
        FreeText(it->second);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void Painter::DropBaked(const std::function<bool(const Baked&)>& drop) {
  size_t freed = 0;
  for (auto it = baked_.begin(); it != baked_.end();) {
    if (drop(it->second)) {
      freed += it->second.pixels();
      bakedPixels_ -= std::min(bakedPixels_, it->second.pixels());
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      if (it->second.surface) SDL_FreeSurface(it->second.surface);
      it = baked_.erase(it);
    } else {
      ++it;
    }
  }
#if defined(__GLIBC__)
  // Freed looks (made on the worker, in its own arena) go back to the system once they
  // add up: a scene change or a zoom does not leave its peak resident.
  if (freed > (8u << 20) / 4) malloc_trim(0);
#endif
}

}  // namespace app
