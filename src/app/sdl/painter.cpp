#include "app/sdl/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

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
    : r_(renderer), book_(std::move(book)), fonts_(std::move(fonts)) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (!TTF_WasInit()) TTF_Init();
  BuildAtlas(fonts_.emoji);
  LoadArt(artDir);
}

Painter::~Painter() {
  for (auto& [k, t] : texts_) {
    if (t.fill) SDL_DestroyTexture(t.fill);
    if (t.outline) SDL_DestroyTexture(t.outline);
  }
  for (auto& [k, f] : fontCache_) TTF_CloseFont(f);
  for (auto& [k, t] : art_) SDL_DestroyTexture(t.tex);
  if (atlas_) SDL_DestroyTexture(atlas_);
}

void Painter::BuildAtlas(const std::string& emojiPath) {
  std::vector<std::string> glyphs = book_ ? book_->Glyphs() : std::vector<std::string>{};
  if (glyphs.empty()) return;
  TTF_Font* font = TTF_OpenFont(emojiPath.c_str(), 109);  // the font's one bitmap size
  if (!font) {
    eng::Log::Warning("Emoji font " + emojiPath + " not found; glyph sprites draw as discs");
    return;
  }
  std::vector<std::pair<std::string, SDL_Surface*>> cells;
  int cellW = 1, cellH = 1;
  for (const std::string& g : glyphs) {
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(font, StripVariation(g).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) continue;
    cellW = std::max(cellW, rgba->w + 2);
    cellH = std::max(cellH, rgba->h + 2);
    cells.emplace_back(g, rgba);
  }
  TTF_CloseFont(font);
  if (cells.empty()) return;
  int columns = std::max(1, 2048 / cellW);
  int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, columns * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
  if (sheet) {
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    for (size_t i = 0; i < cells.size(); ++i) {
      SDL_Surface* s = cells[i].second;
      SDL_Rect dst{static_cast<int>(i % columns) * cellW + 1,
                   static_cast<int>(i / columns) * cellH + 1, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, sheet, &dst);
      glyphs_[cells[i].first] = Tex{nullptr, dst};
    }
    atlas_ = SDL_CreateTextureFromSurface(r_, sheet);
    SDL_FreeSurface(sheet);
    if (atlas_) SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    for (auto& [g, t] : glyphs_) t.tex = atlas_;
  }
  for (auto& [g, s] : cells) SDL_FreeSurface(s);
  if (!atlas_) glyphs_.clear();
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
    for (auto& [k, t] : texts_) {
      if (t.fill) SDL_DestroyTexture(t.fill);
      if (t.outline) SDL_DestroyTexture(t.outline);
    }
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

void Painter::DrawShape(const SpriteDef& def, const eng::DrawItem& d, eng::Color tint) {
  float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
  if (w < 0.5f || h < 0.5f) return;
  std::vector<Vec2> poly = ApplyFill(Outline(def.shape, w, h, def.radius), d, w, h);
  if (poly.size() < 3) return;
  if (def.shadow) {
    eng::Color shade = eng::Color::FromHex("#3b1d08");
    shade.a = 0.13f * tint.a;
    FillPolygon(poly, d, shade, {1.5f, -3.f});
    shade.a = 0.08f * tint.a;
    FillPolygon(poly, d, shade, {3.f, -7.f});
  }
  if (def.border && def.borderWidth > 0) {
    float b = def.borderWidth;
    std::vector<Vec2> rim = ApplyFill(Outline(def.shape, w + 2 * b, h + 2 * b, def.radius + b), d,
                                      w + 2 * b, h + 2 * b);
    eng::Color bc = def.borderColor;
    bc.a *= tint.a;
    FillPolygon(rim, d, bc);
  }
  FillPolygon(poly, d, tint);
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
  float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
  eng::Color magenta{1, 0, 1, d.color.a};
  FillPolygon(Outline(SpriteDef::Shape::Rect, w, h, 0), d, magenta);
  float t = std::max(2.f, std::min(w, h) * 0.08f);
  eng::Color ink{0.1f, 0, 0.1f, d.color.a};
  FillPolygon({{-w / 2, -h / 2}, {-w / 2 + t, -h / 2}, {w / 2, h / 2}, {w / 2 - t, h / 2}}, d, ink);
  FillPolygon({{w / 2 - t, -h / 2}, {w / 2, -h / 2}, {-w / 2 + t, h / 2}, {-w / 2, h / 2}}, d, ink);
}

void Painter::DrawSprite(const eng::DrawItem& d) {
  if (d.sprite.empty()) {
    float w = std::fabs(d.rect.size.x), h = std::fabs(d.rect.size.y);
    FillPolygon(ApplyFill(Outline(SpriteDef::Shape::Rect, w, h, 0), d, w, h), d, d.color);
    return;
  }
  std::string base = d.sprite.substr(
      d.sprite.find_last_of('/') == std::string::npos ? 0 : d.sprite.find_last_of('/') + 1);
  if (auto it = art_.find(base); it != art_.end()) {
    DrawTextured(it->second, d, 0, d.color);
    return;
  }
  const SpriteDef* def = book_ ? book_->Find(d.sprite) : nullptr;
  if (!def) {
    DrawPlaceholder(d);
    return;
  }
  if (def->shape != SpriteDef::Shape::Glyph) {
    DrawShape(*def, d, Mul(d.color, def->color));
    return;
  }
  if (!def->backdrop.empty())
    if (const SpriteDef* back = book_->Find(def->backdrop);
        back && back->shape != SpriteDef::Shape::Glyph)
      DrawShape(*back, d, Mul(d.color, back->color));
  if (auto g = glyphs_.find(def->glyph); g != glyphs_.end()) {
    DrawTextured(g->second, d, def->size, Mul(d.color, def->color));
  } else {
    SpriteDef disc;
    disc.shape = SpriteDef::Shape::Circle;
    DrawShape(disc, d, Mul(d.color, eng::Color::FromHex("#f2b84b")));
  }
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
  std::string key = d.text + '\x1f' + std::to_string(px) + (d.bold ? "b" : "r") +
                    std::to_string(outline) + ":" + std::to_string(wrap) +
                    static_cast<char>('0' + static_cast<int>(d.align));
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TextTex t;
    auto render = [&](TTF_Font* f, SDL_Texture*& tex, int& w, int& h) {
      if (!f) return;
      TTF_SetFontWrappedAlign(f, d.align == eng::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                 : d.align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
          f, d.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
      if (!s) return;
      tex = SDL_CreateTextureFromSurface(r_, s);
      w = s->w;
      h = s->h;
      SDL_FreeSurface(s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    };
    render(Font(d.bold, px, 0), t.fill, t.w, t.h);
    if (outline) render(Font(d.bold, px, outline), t.outline, t.ow, t.oh);
    it = texts_.emplace(key, t).first;
  }
  TextTex& t = it->second;
  t.lastUsed = frame_;
  if (!t.fill) return;
  Vec2 c = DesignToWindow(lb_, d.rect.center);
  float boxW = std::fabs(d.rect.size.x) * lb_.scale;
  float w = static_cast<float>(t.w) * sx, h = static_cast<float>(t.h) * sy;
  float x = d.align == eng::TextAlign::Left    ? c.x - boxW / 2
            : d.align == eng::TextAlign::Right ? c.x + boxW / 2 - w
                                               : c.x - w / 2;
  SDL_FRect dst{x, c.y - h / 2, w, h};
  SDL_FPoint pivot{c.x - dst.x, c.y - dst.y};
  double angle = -d.rotation;
  if (t.outline) {
    float o = static_cast<float>(outline);
    SDL_FRect od{dst.x - o * sx, dst.y - o * sy, static_cast<float>(t.ow) * sx,
                 static_cast<float>(t.oh) * sy};
    SDL_FPoint op{c.x - od.x, c.y - od.y};
    SDL_Color oc = ToSdl(d.outlineColor);
    SDL_SetTextureColorMod(t.outline, oc.r, oc.g, oc.b);
    SDL_SetTextureAlphaMod(t.outline, static_cast<Uint8>(oc.a * std::clamp(d.color.a, 0.f, 1.f)));
    SDL_RenderCopyExF(r_, t.outline, nullptr, &od, angle, &op, SDL_FLIP_NONE);
  }
  SDL_Color col = ToSdl(d.color);
  SDL_SetTextureColorMod(t.fill, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(t.fill, col.a);
  SDL_RenderCopyExF(r_, t.fill, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
}

void Painter::Draw(const std::vector<eng::DrawItem>& items, int pixelW, int pixelH) {
  ++frame_;
  lb_ = FitDesign(static_cast<float>(pixelW), static_cast<float>(pixelH));
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 27, 18, 9, 255);
  SDL_RenderClear(r_);
  SDL_Rect area{static_cast<int>(std::lround(lb_.left)), static_cast<int>(std::lround(lb_.top)),
                static_cast<int>(std::lround(lb_.width)),
                static_cast<int>(std::lround(lb_.height))};
  SDL_SetRenderDrawColor(r_, 246, 231, 200, 255);
  SDL_RenderFillRect(r_, &area);
  SDL_RenderSetClipRect(r_, &area);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  for (const eng::DrawItem& d : items) {
    if (d.kind == eng::DrawItem::Kind::Text)
      DrawText(d);
    else
      DrawSprite(d);
  }
  SDL_RenderSetClipRect(r_, nullptr);
  if (frame_ % 300 == 0) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.lastUsed < frame_ - 300) {
        if (it->second.fill) SDL_DestroyTexture(it->second.fill);
        if (it->second.outline) SDL_DestroyTexture(it->second.outline);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace app
