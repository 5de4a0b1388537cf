#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/runner/dev_scene.h"
#include "app/sdl/frontend.h"
#include "app/sdl/painter.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "temp_dir.h"

namespace {

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST(Offscreen, ScreenshotOfTheSceneListHasTheDesignSizeAndIsNotBlank) {
  eng::Engine engine;
  app::RegisterDevSceneList();
  eng::SceneManager::LoadScene(app::kDevSceneList);
  engine.Frame(1.f / 60);
  app::OffscreenDisplay display(engine);
  ASSERT_TRUE(display.ok());
  EXPECT_EQ(display.painter()->glyphCount(), 0);  // glyphs are made as they are first drawn

  TempDir dir;
  const std::string path = dir / "shot.png";
  std::string why;
  ASSERT_TRUE(display.Screenshot(path, why)) << why;
  EXPECT_GT(display.painter()->glyphCount(), 5);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::remove(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  std::set<Uint32> colours;
  for (int y = 0; y < png->h; y += 3)
    for (int x = 0; x < png->w; x += 3) colours.insert(PixelAt(png, x, y));
  // Flat background alone would be one colour; text, shapes and emoji give many.
  EXPECT_GT(colours.size(), 200u);
  // The title row (y = 300 in design space is 60 px from the top) holds dark text.
  int dark = 0;
  for (int x = 300; x < 980; ++x) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(PixelAt(png, x, 60), png->format, &r, &g, &b, &a);
    if (r + g + b < 300) ++dark;
  }
  EXPECT_GT(dark, 20);
  SDL_FreeSurface(png);
}

TEST(Offscreen, MissingSpriteDrawsAPlaceholderAndLogsOnce) {
  eng::Engine engine;
  eng::SceneManager::Register("Odd", [] {
    for (int i = 0; i < 2; ++i) {
      auto& o = eng::CreateObject("Odd" + std::to_string(i));
      o.transform.localPosition = {static_cast<float>(i) * 200.f, 0};
      o.AddComponent<eng::Image>().sprite = "zz_qqq_unlisted";
    }
  });
  eng::SceneManager::LoadScene("Odd");
  engine.Frame(1.f / 60);
  app::OffscreenDisplay display(engine);
  ASSERT_TRUE(display.ok());
  display.Render();
  display.Render();
  auto& log = eng::Log::recent();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.find("zz_qqq_unlisted") != std::string::npos;
                          }),
            1);
  Uint8 r, g, b, a;
  SDL_GetRGBA(PixelAt(display.surface(), 640 + 30, 360 + 5), display.surface()->format, &r, &g, &b,
              &a);
  EXPECT_EQ(r, 255);  // magenta
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
}

TEST(Offscreen, FillAmountsCutFromTheirOrigin) {
  // A quarter radial fill covers twelve to three o'clock; a horizontal half the left.
  eng::Engine engine;
  eng::SceneManager::Register("Fills", [] {
    auto add = [](const char* name, eng::Vec2 pos, eng::FillMethod m, float fill) {
      auto& o = eng::CreateObject(name);
      o.transform.localPosition = pos;
      o.transform.size = {200, 200};
      auto& img = o.AddComponent<eng::Image>();
      img.sprite = "white";
      img.color = eng::Color::Black();
      img.fillMethod = m;
      img.fillAmount = fill;
    };
    add("Radial", {-300, 0}, eng::FillMethod::Radial360, 0.25f);
    add("Bar", {300, 0}, eng::FillMethod::Horizontal, 0.5f);
  });
  eng::SceneManager::LoadScene("Fills");
  engine.Frame(1.f / 60);
  app::OffscreenDisplay display(engine);
  ASSERT_TRUE(display.ok());
  display.Render();
  auto dark = [&](int designX, int designY) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(PixelAt(display.surface(), 640 + designX, 360 - designY), display.surface()->format,
                &r, &g, &b, &a);
    return r + g + b < 100;
  };
  EXPECT_TRUE(dark(-300 + 50, 50));    // radial: upper right
  EXPECT_FALSE(dark(-300 - 50, 50));   // upper left
  EXPECT_FALSE(dark(-300 + 50, -50));  // lower right
  EXPECT_TRUE(dark(300 - 50, 0));      // bar: left half
  EXPECT_FALSE(dark(300 + 50, 0));
}

TEST(Offscreen, DrawingsAreRasterisedAtTheSizeShownInTheirProportions) {
  // The chef (a 100 x 140 drawing) in a wide box at two sizes: its hat, face and coat sit
  // where the drawing has them, centred, and nothing is magenta.
  eng::Engine engine;
  eng::SceneManager::Register("Chef", [] {
    for (int i = 0; i < 2; ++i) {
      auto& o = eng::CreateObject("Chef" + std::to_string(i));
      o.transform.localPosition = {i == 0 ? -300.f : 300.f, 0};
      o.transform.size = i == 0 ? eng::Vec2{400, 280} : eng::Vec2{100, 140};
      o.AddComponent<eng::Image>().sprite = "people/chef";
    }
  });
  eng::SceneManager::LoadScene("Chef");
  engine.Frame(1.f / 60);
  app::OffscreenDisplay display(engine);
  ASSERT_TRUE(display.ok());
  display.Render();
  auto at = [&](float designX, float designY) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(PixelAt(display.surface(), static_cast<int>(640 + designX),
                        static_cast<int>(360 - designY)),
                display.surface()->format, &r, &g, &b, &a);
    return std::array<int, 3>{r, g, b};
  };
  for (float k : {2.f, 1.f}) {
    float x = k == 2.f ? -300.f : 300.f;
    auto hat = at(x, (70 - 6) * k), face = at(x - 12 * k, (70 - 44) * k),
         coat = at(x, (70 - 95) * k), beside = at(x + 60 * k, 0);
    EXPECT_GT(hat[0] + hat[1] + hat[2], 3 * 230) << k;  // white
    EXPECT_GT(face[0], face[2] + 40) << k;              // skin
    EXPECT_GT(coat[0] + coat[1] + coat[2], 3 * 220) << k;
    EXPECT_EQ(beside, at(0, 300)) << k;  // outside the drawing: the background
  }
}

// Through a renderer a drawing taller than the output (a zoomed floor) is made at the
// largest size that fits the output and stretched when drawn: its parts sit where the
// drawing has them at the size shown.
TEST(Offscreen, ADrawingLargerThanTheOutputIsMadeAtTheOutputsSizeAndStretched) {
  eng::Engine engine;
  eng::SceneManager::Register("Tall", [] {
    auto& o = eng::CreateObject("Chef");
    o.transform.localPosition = {0, -100};
    o.transform.size = {600, 840};  // the 100 x 140 chef six times over
    o.AddComponent<eng::Image>().sprite = "people/chef";
  });
  eng::SceneManager::LoadScene("Tall");
  engine.Frame(1.f / 60);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  size_t kept = 0;
  {
    app::Painter painter(r, app::LoadSpriteBook(), app::ArtDir());  // no direct target
    painter.Draw(engine.drawList(), 1280, 720);
    SDL_RenderPresent(r);
    kept = painter.lookPixels();
  }
  // 514 x 720 and its border, not 600 x 840.
  EXPECT_LT(kept, static_cast<size_t>(530 * 740));
  auto at = [&](float designX, float designY) {
    Uint8 c[4];
    SDL_GetRGBA(PixelAt(target, static_cast<int>(640 + designX), static_cast<int>(360 - designY)),
                target->format, &c[0], &c[1], &c[2], &c[3]);
    return std::array<int, 3>{c[0], c[1], c[2]};
  };
  const float k = 6, y = -100;
  auto hat = at(0, y + (70 - 6) * k), face = at(-12 * k, y + (70 - 44) * k),
       coat = at(0, y + (70 - 95) * k);
  EXPECT_GT(hat[0] + hat[1] + hat[2], 3 * 230);
  EXPECT_GT(face[0], face[2] + 40);
  EXPECT_GT(coat[0] + coat[1] + coat[2], 3 * 220);
  EXPECT_EQ(at(400, 0), at(-600, 300));  // beside the drawing: the background
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Through a renderer, copies wholly outside the window are left out: one that crosses an
// edge is still drawn.
TEST(Offscreen, LooksAcrossTheWindowsEdgesAreDrawnThroughARenderer) {
  eng::Engine engine;
  eng::SceneManager::Register("Edges", [] {
    const eng::Vec2 at[] = {{-640, 0}, {640, 0}, {0, 360}, {0, -360}, {2000, 0}};
    for (int i = 0; i < 5; ++i) {
      auto& o = eng::CreateObject("Box" + std::to_string(i));
      o.transform.localPosition = at[i];
      o.transform.size = {200, 200};
      o.AddComponent<eng::Image>().sprite = "panel";
    }
    auto& label = eng::CreateObject("Label");
    label.transform.localPosition = {-640, 200};
    label.transform.size = {300, 60};
    auto& t = label.AddComponent<eng::Text>();
    t.text = "WWWW";
    t.fontSize = 40;
    t.color = {0, 0, 0, 1};
  });
  eng::SceneManager::LoadScene("Edges");
  engine.Frame(1.f / 60);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  {
    app::Painter painter(r, app::LoadSpriteBook(), app::ArtDir());  // no direct target
    painter.Draw(engine.drawList(), 1280, 720);
    SDL_RenderPresent(r);
  }
  const Uint32 page = PixelAt(target, 640, 200);
  for (const auto& [x, y] :
       {std::pair{40, 360}, std::pair{1240, 360}, std::pair{640, 40}, std::pair{640, 680}})
    EXPECT_NE(PixelAt(target, x, y), page) << x << "," << y;
  int ink = 0;  // the label's left half, dark on the page
  for (int x = 0; x < 60; ++x) {
    Uint8 c[4];
    SDL_GetRGBA(PixelAt(target, x, 160), target->format, &c[0], &c[1], &c[2], &c[3]);
    ink += c[0] < 100;
  }
  EXPECT_GT(ink, 10);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

TEST(Offscreen, PngInTheArtFolderReplacesTheDefinition) {
  namespace fs = std::filesystem;
  TempDir dir;
  const fs::path art = dir.path / "art";
  fs::create_directories(art);
  SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(green, (art / "food_samosa.png").string().c_str()), 0);
  SDL_FreeSurface(green);

  eng::Engine engine;
  eng::SceneManager::Register("Art", [] {
    auto& o = eng::CreateObject("Samosa");
    o.transform.size = {100, 100};
    o.AddComponent<eng::Image>().sprite = "Sprites/food_samosa";
  });
  eng::SceneManager::LoadScene("Art");
  engine.Frame(1.f / 60);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  {
    app::Painter painter(r, app::LoadSpriteBook(), art.string());
    painter.Draw(engine.drawList(), 1280, 720);
    SDL_RenderPresent(r);
  }
  Uint8 red, g, b, a;
  SDL_GetRGBA(PixelAt(target, 640, 360), target->format, &red, &g, &b, &a);
  EXPECT_EQ(red, 0);
  EXPECT_EQ(g, 255);  // the PNG, stretched over the image's rectangle
  SDL_GetRGBA(PixelAt(target, 640 + 45, 360 + 45), target->format, &red, &g, &b, &a);
  EXPECT_EQ(g, 255);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace

namespace {

// Layers that cross each other: the direct software path must give what the renderer
// itself draws (within rounding), in the same order.
void BuildLayers() {
  auto add = [](const char* name, eng::Vec2 pos, eng::Vec2 size, const char* sprite,
                eng::Color c) -> eng::GameObject& {
    auto& o = eng::CreateObject(name);
    o.transform.localPosition = pos;
    o.transform.size = size;
    auto& img = o.AddComponent<eng::Image>();
    img.sprite = sprite;
    img.color = c;
    return o;
  };
  add("Panel", {-200, 0}, {500, 400}, "panel", eng::Color::White());
  add("Glyph", {150, 50}, {200, 200}, "food_samosa", eng::Color::White());
  add("Dim", {0, 0}, {1280, 720}, "", {0, 0, 0, 0.5f});
  add("Dim2", {0, 0}, {1280, 720}, "", {0.2f, 0.1f, 0.6f, 0.3f});  // folds into the first
  add("Faded", {200, -150}, {300, 120}, "btn_play", {1, 1, 1, 0.6f});
  auto& label = eng::CreateObject("Label");
  label.transform.size = {400, 60};
  auto& t = label.AddComponent<eng::Text>();
  t.text = "Order 42";
  t.fontSize = 40;
  t.outline = true;
  t.color = {1, 1, 1, 0.8f};
  add("Over", {-100, 60}, {300, 200}, "", {0.9f, 0.4f, 0.1f, 0.45f});
  add("Solid", {400, 250}, {120, 80}, "", {0.1f, 0.7f, 0.2f, 1});
  // Opaque boxes over all of that hide it (the direct path skips what they cover), and
  // layers after them lie over them again.
  add("Cover", {-150, 20}, {260, 200}, "panel", eng::Color::White());
  add("Block", {300, -200}, {400, 100}, "", {0.8f, 0.8f, 0.1f, 1});
  add("Glaze", {0, 0}, {1280, 120}, "", {0, 0, 0.3f, 0.3f});
  add("Top", {-100, 0}, {200, 100}, "btn_play", eng::Color::White());
  // A drawing with gaps between its parts, over a box: the box shows through the gaps.
  add("Box", {-450, -200}, {220, 260}, "", {0.2f, 0.3f, 0.9f, 1});
  add("Person", {-450, -200}, {180, 260}, "people/chef_idle", eng::Color::White());
}

}  // namespace

TEST(Offscreen, DirectSoftwareDrawingMatchesTheRenderer) {
  eng::Engine engine;
  eng::SceneManager::Register("Layers", BuildLayers);
  eng::SceneManager::LoadScene("Layers");
  engine.Frame(1.f / 60);
  // The design size, and a taller window whose margins are left out of the scene.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1280, 900}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    app::OffscreenDisplay display(engine, w, h);  // blends straight into its pixels
    ASSERT_TRUE(display.ok());
    display.Render();

    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(plain);
    ASSERT_NE(renderer, nullptr);
    {
      app::Painter painter(renderer, app::LoadSpriteBook(), app::ArtDir());  // no direct target
      painter.Draw(engine.drawList(), w, h);
      SDL_RenderPresent(renderer);
    }
    int worst = 0, differing = 0;
    for (int y = 0; y < h; y += 2)
      for (int x = 0; x < w; x += 2) {
        Uint8 a[4], b[4];
        SDL_GetRGBA(PixelAt(display.surface(), x, y), display.surface()->format, &a[0], &a[1],
                    &a[2], &a[3]);
        SDL_GetRGBA(PixelAt(plain, x, y), plain->format, &b[0], &b[1], &b[2], &b[3]);
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
        worst = std::max(worst, d);
        differing += d > 4;  // the renderer rounds down once per stacked translucent layer
      }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(plain);
    EXPECT_EQ(differing, 0) << "worst channel difference " << worst;  // rounding alone
  }
}

namespace {

// The largest channel difference between two 32-bit surfaces of the same size.
int WorstDifference(SDL_Surface* a, SDL_Surface* b) {
  int worst = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Uint8 p[4], q[4];
      SDL_GetRGBA(PixelAt(a, x, y), a->format, &p[0], &p[1], &p[2], &p[3]);
      SDL_GetRGBA(PixelAt(b, x, y), b->format, &q[0], &q[1], &q[2], &q[3]);
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - q[c]));
    }
  return worst;
}

}  // namespace

// A look that grows (a zoom, a scale tween) is drawn from the size it had, scaled, while
// the new size is made off the frame; once made, the new size is drawn as if it had been
// made at once.
TEST(Offscreen, ALookAtANewSizeStandsInScaledUntilItIsMade) {
  eng::Engine engine;
  eng::SceneManager::Register("Grow", [] {
    for (const char* sprite : {"panel", "food_samosa"}) {
      auto& o = eng::CreateObject(sprite);
      o.transform.localPosition = {sprite[0] == 'p' ? -300.f : 300.f, 0};
      o.transform.size = {200, 120};
      o.AddComponent<eng::Image>().sprite = sprite;
    }
  });
  eng::SceneManager::LoadScene("Grow");
  engine.Frame(1.f / 60);
  app::OffscreenDisplay display(engine);
  ASSERT_TRUE(display.ok());
  display.Render();
  auto colourAt = [&](int x, int y) {
    Uint8 c[4];
    SDL_GetRGBA(PixelAt(display.surface(), x, y), display.surface()->format, &c[0], &c[1], &c[2],
                &c[3]);
    return std::array<int, 3>{c[0], c[1], c[2]};
  };
  const auto background = colourAt(340 - 150 + 2, 360);  // left of the panel, for now

  for (const char* name : {"panel", "food_samosa"})
    eng::FindObject(name)->transform.size = {320, 192};
  engine.Frame(1.f / 60);
  display.Render();  // the new size is asked for; the old one stands in, scaled
  EXPECT_NE(colourAt(340 - 150 + 2, 360), background) << "the panel grew at once";
  SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(fresh);
  ASSERT_NE(renderer, nullptr);
  {
    app::Painter painter(renderer, app::LoadSpriteBook(), app::ArtDir());
    painter.SetSoftwareTarget(fresh);
    painter.Draw(engine.drawList(), 1280, 720);  // the new size made at once
    SDL_RenderPresent(renderer);
  }
  EXPECT_GT(WorstDifference(display.surface(), fresh), 24) << "the frame waited for the new size";

  display.painter()->Settle();
  display.Render();
  EXPECT_EQ(WorstDifference(display.surface(), fresh), 0);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(fresh);
}

// A label whose box widens (a zoom widens every box a little each frame) keeps the text it
// has; a box too narrow for the line wraps it.
TEST(Offscreen, ALabelIsMadeAgainOnlyWhenItsBoxMakesItWrap) {
  eng::Engine engine;
  eng::SceneManager::Register("Label", [] {
    auto& o = eng::CreateObject("Label");
    o.transform.size = {400, 120};
    auto& t = o.AddComponent<eng::Text>();
    t.text = "Order 42";
    t.fontSize = 40;
    t.outline = true;
  });
  eng::SceneManager::LoadScene("Label");
  engine.Frame(1.f / 60);
  app::OffscreenDisplay display(engine);
  ASSERT_TRUE(display.ok());
  display.Render();
  const size_t made = display.painter()->cachedTexts();
  SDL_Surface* first = SDL_DuplicateSurface(display.surface());
  ASSERT_NE(first, nullptr);

  auto* label = eng::FindObject("Label");
  for (float w : {420.f, 470.f, 530.f}) {
    label->transform.size = {w, 120};
    engine.Frame(1.f / 60);
    display.Render();
    EXPECT_EQ(display.painter()->cachedTexts(), made) << w;
    EXPECT_EQ(WorstDifference(display.surface(), first), 0) << w;
  }
  label->transform.size = {90, 120};  // "Order" and "42" on two lines
  engine.Frame(1.f / 60);
  display.Render();
  EXPECT_GT(display.painter()->cachedTexts(), made);
  EXPECT_GT(WorstDifference(display.surface(), first), 100);
  SDL_FreeSurface(first);
}

// A stretchable drawing: a blue slab with a red dot in each corner. Its corners keep
// their size in pixels at any rectangle (and double on a screen of twice the density);
// only its edges and middle stretch.
TEST(Offscreen, ASlicedDrawingKeepsItsCornersAndStretchesItsMiddle) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "art/test");
  {
    std::ofstream svg(dir / "art/test/slab.svg");
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="50" viewBox="0 0 60 50">)"
        << R"(<rect width="60" height="50" fill="#2040c0"/>)";
    for (const char* at :
         {R"(cx="10" cy="10")", R"(cx="50" cy="10")", R"(cx="10" cy="40")", R"(cx="50" cy="40")"})
      svg << "<circle " << at << R"( r="8" fill="#e02020"/>)";
    svg << "</svg>";
  }
  setenv("COOK_CONTENT_DIR", dir.path.c_str(), 1);  // the table checks its drawings exist
  auto book = std::make_shared<const app::SpriteBook>(app::SpriteBook::FromJson(
      eng::Json::parse(R"({"sprites": {"slab": {"art": "test/slab", "slice": [20]}}})"), "t"));
  unsetenv("COOK_CONTENT_DIR");

  eng::Engine engine;
  eng::SceneManager::Register("Slabs", [] {
    for (int i = 0; i < 2; ++i) {
      auto& o = eng::CreateObject("Slab" + std::to_string(i));
      o.transform.localPosition = {i == 0 ? -300.f : 250.f, 0};
      o.transform.size = i == 0 ? eng::Vec2{200, 120} : eng::Vec2{400, 300};
      o.AddComponent<eng::Image>().sprite = "slab";
    }
  });
  eng::SceneManager::LoadScene("Slabs");
  engine.Frame(1.f / 60);
  auto draw = [&](int k) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, 1280 * k, 720 * k, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
      app::Painter painter(r, book, (dir.path / "art").string());
      painter.SetSoftwareTarget(target);
      painter.Draw(engine.drawList(), 1280 * k, 720 * k);
      SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    return target;
  };
  SDL_Surface* once = draw(1);
  SDL_Surface* twice = draw(2);
  auto red = [](SDL_Surface* s, int x, int y) {
    Uint8 c[4];
    SDL_GetRGBA(PixelAt(s, x, y), s->format, &c[0], &c[1], &c[2], &c[3]);
    return c[0] > 200 && c[2] < 60;
  };
  auto blue = [](SDL_Surface* s, int x, int y) {
    Uint8 c[4];
    SDL_GetRGBA(PixelAt(s, x, y), s->format, &c[0], &c[1], &c[2], &c[3]);
    return c[2] > 180 && c[0] < 60;
  };
  // Top-left pixel of each slab and its size.
  const SDL_Rect slabs[] = {{240, 300, 200, 120}, {690, 210, 400, 300}};
  for (int dy = 0; dy < 20; ++dy)
    for (int dx = 0; dx < 20; ++dx)
      for (auto [cx, cy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        auto px = [&](const SDL_Rect& s) {
          return PixelAt(once, s.x + (cx ? s.w - 20 + dx : dx), s.y + (cy ? s.h - 20 + dy : dy));
        };
        ASSERT_EQ(px(slabs[0]), px(slabs[1])) << dx << "," << dy << " corner " << cx << cy;
      }
  for (const SDL_Rect& s : slabs) {
    EXPECT_TRUE(red(once, s.x + 10, s.y + 10));
    EXPECT_TRUE(red(once, s.x + s.w - 10, s.y + s.h - 10));
    EXPECT_TRUE(blue(once, s.x + s.w / 2, s.y + s.h / 2));  // the middle, stretched
    EXPECT_TRUE(blue(once, s.x + 30, s.y + 10));            // a dot is not stretched along
    EXPECT_TRUE(blue(once, s.x + 10, s.y + 30));
    EXPECT_TRUE(red(twice, 2 * s.x + 20, 2 * s.y + 20));  // twice the pixels, same design size
    EXPECT_TRUE(blue(twice, 2 * s.x + 2, 2 * s.y + 2));
    EXPECT_TRUE(blue(twice, 2 * s.x + 50, 2 * s.y + 20));
  }
  SDL_FreeSurface(once);
  SDL_FreeSurface(twice);
}
