/*
 * Connects a game session to SDL: an offscreen display drawing into memory, a window with input,
 * sound and frame pacing, and a rendering benchmark. MakeSdlPlatform hands these out as callbacks.
 * In the window, SDL events become session calls in design coordinates, the session is stepped,
 * and a Painter draws the engine's draw list. RunRealtime paces its own stepping and drawing,
 * while AfterFrame only shows scripted progress now and then.
 */
#include "app/sdl/frontend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <vector>

#include "app/runner/dev_tools.h"
#include "app/runner/letterbox.h"
#include "app/sdl/audio_mixer.h"
#include "frontend/sound/sound_settings.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/json.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace app {

// A content error is logged and answered with an empty book, so the painter gets a valid pointer
// either way. Other exceptions pass through.
std::shared_ptr<const SpriteBook> LoadSpriteBook() {
  try {
    return std::make_shared<const SpriteBook>(SpriteBook::LoadAll());
  } catch (const eng::ContentError& e) {
    eng::Log::Error(e.what());
    return std::make_shared<const SpriteBook>();
  }
}

std::string ArtDir() { return eng::contentDir() + "/art"; }

// ---------------------------------------------------------------- offscreen

OffscreenDisplay::OffscreenDisplay(eng::Engine& engine, int width, int height) : engine_(engine) {
  // Headless runs never open a window, whatever display the environment offers.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Only a warning, because the software renderer draws into a plain memory surface; whether that
  // renderer can be made decides if construction goes on.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    eng::Log::Warning(std::string("Offscreen video driver unavailable: ") + SDL_GetError());
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    eng::Log::Error(std::string("No software renderer: ") + SDL_GetError());
    return;
  }
  painter_ = std::make_unique<Painter>(renderer_, LoadSpriteBook(), ArtDir());
  // Set once is enough here, since this surface keeps its size for life; the window has to renew
  // its target every frame.
  painter_->SetSoftwareTarget(surface_);
}

OffscreenDisplay::~OffscreenDisplay() {
  // Taken down in reverse order of making: the painter uses the renderer, and the renderer draws
  // into the surface.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenDisplay::Render() {
  if (!ok()) return;
  painter_->Draw(engine_.drawList(), surface_->w, surface_->h);
  SDL_RenderPresent(renderer_);
}

// The first Render brings up the looks that are needed, Settle waits for them, and the second
// Render draws them finished. `error` is written only on failure.
bool OffscreenDisplay::Screenshot(const std::string& path, std::string& error) {
  if (!ok()) {
    error = "no offscreen renderer";
    return false;
  }
  // Looks at sizes drawn for the first time are made off the frame: the picture waits for
  // them.
  Render();
  painter_->Settle();
  Render();
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    error = std::string("cannot write ") + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

namespace {

// ---------------------------------------------------------------- window

eng::Key KeyOf(SDL_Keycode k) {
  // Some keys share a meaning: the Android back button acts as Escape and the keypad's Enter as
  // Return. Unknown tells Pump to drop the key.
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return eng::Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return eng::Key::Return;
    case SDLK_SPACE:
      return eng::Key::Space;
    case SDLK_BACKSPACE:
      return eng::Key::Backspace;
    case SDLK_c:
      return eng::Key::C;
    case SDLK_LEFT:
      return eng::Key::Left;
    case SDLK_RIGHT:
      return eng::Key::Right;
    case SDLK_UP:
      return eng::Key::Up;
    case SDLK_DOWN:
      return eng::Key::Down;
    case SDLK_a:
      return eng::Key::A;
    case SDLK_d:
      return eng::Key::D;
    case SDLK_s:
      return eng::Key::S;
    case SDLK_w:
      return eng::Key::W;
    default:
      return eng::Key::Unknown;
  }
}

// Holds the window, renderer, painter and mixer together. If a step of the constructor fails, ok()
// stays false and `error` has the reason; drawing and pausing use the painter and mixer unchecked,
// so such an object must not be used further.
class SdlWindow : public Window {
 public:
  SdlWindow(Session& s, std::string& error) : s_(s) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SDL_GetError();
      return;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as finger events only
    win_ = SDL_CreateWindow("Street Food Kitchen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win_) {
      error = SDL_GetError();
      return;
    }
    SDL_SetWindowMinimumSize(win_, 320, 180);
    // A software renderer draws into the window's own pixels: SDL's emulation of them
    // through a graphics context would load a whole GL stack for nothing.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (wanted && SDL_strcasecmp(wanted, "software") == 0)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // An accelerated renderer is tried first and a software one is the fallback. The hint has to
    // be set before the fallback is created, for the same reason as above.
    ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren_) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!ren_) {
      error = SDL_GetError();
      return;
    }
    SDL_RendererInfo info;
    // Vsync is only a request, so the renderer is asked what it really does; RunRealtime sleeps
    // after each draw when there is none.
    vsync_ = SDL_GetRendererInfo(ren_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    software_ = SDL_GetRendererInfo(ren_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Only a GL renderer leaves a current context; with others finish_ stays null and Draw skips
    // the wait. Looking the function up at run time avoids linking against GL.
    if (SDL_GL_GetCurrentContext())
      finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    painter_ = std::make_unique<Painter>(ren_, LoadSpriteBook(), ArtDir());
    audio_ = std::make_shared<MixerBackend>();
    eng::SetAudioBackend(audio_);
    ok_ = true;
  }
  ~SdlWindow() override {
    // The engine is detached from the mixer before this object drops its own reference, and the
    // painter goes before the renderer it draws with. Also runs after a failed constructor, hence
    // the checks further down.
    eng::SetAudioBackend(nullptr);
    audio_.reset();
    painter_.reset();
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
  }
  bool ok() const { return ok_; }

  bool Closed() const override { return closed_; }

  bool Screenshot(const std::string& path, std::string& error) override {
    // Neither draw presents, because SDL does not promise the back buffer's contents after a
    // present: the pixels must be read first. The present at the end then shows the same frame.
    Draw(false);
    painter_->Settle();  // every look at its own size in the picture
    Draw(false);
    int w, h;
    // Size in pixels, not window units: on a high-DPI display at scale 2, a 1280 by 720 window
    // gives a 2560 by 1440 picture.
    SDL_GetRendererOutputSize(ren_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Each step runs only if the one before succeeded, so a failed read never writes a picture.
    bool ok =
        s &&
        SDL_RenderReadPixels(ren_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + SDL_GetError();
    if (s) SDL_FreeSurface(s);
    SDL_RenderPresent(ren_);
    return ok;
  }

  // Scripted runs in the window: the user can only close it. The game steps as fast as
  // it can and the window shows what it reaches, at most one frame per two of the game's
  // frame steps of wall time and never more than half of the time spent drawing, so a
  // long script takes as long as its steps, not as long as thousands of drawn frames
  // (a virtual display draws each in software).
  void AfterFrame() override {
    // RunRealtime pumps and draws for itself, so calls made while it loops do nothing.
    if (inLoop_) return;
    // Comes before the rate limit, so closing the window is noticed on frames that are not drawn
    // too.
    Pump(false);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (shown_ && start < nextScriptDraw_) return;
    Draw(true);
    const Clock::time_point end = Clock::now();
    const auto minGap =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(2 * kFrameStep));
    // The later of two limits wins. A draw of 100 ms is followed by at least 100 ms without
    // drawing, while a very short one waits until two frame steps after its start.
    nextScriptDraw_ = std::max(start + minGap, end + (end - start));
  }

  // Runs until the window is closed, the game asks to quit or frame `untilFrame` is reached; a
  // negative value means no frame limit. With `userInput` false the game receives no keys or
  // pointer.
  void RunRealtime(Session& s, long untilFrame, bool userInput) override {
    inLoop_ = true;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double carry = 0;
    while (!closed_ && !eng::Application::quitRequested() &&
           (untilFrame < 0 || s.frame() < untilFrame)) {
      Pump(userInput);
      auto now = Clock::now();
      // A long stall counts as at most a quarter of a second, so the game does not race to catch
      // up afterwards.
      carry += std::min(0.25, std::chrono::duration<double>(now - last).count());
      last = now;
      // The game steps at its fixed rate whatever the display's refresh rate.
      bool stepped = false;
      // At most eight steps per pass. Time short of a full step stays in `carry`: with 2.5 steps
      // due, two run and half a step is kept for the next pass.
      for (int n = 0; carry >= kFrameStep && n < 8; ++n) {
        if (untilFrame >= 0 && s.frame() >= untilFrame) break;
        s.Frame();
        carry -= kFrameStep;
        stepped = true;
      }
      if (carry > kFrameStep) carry = 0;  // far behind: drop time rather than spiral
      // A frame is drawn once: a display that does not wait for its refresh (or a
      // renderer that queues frames) is never handed the same frame again and again.
      if (stepped || redraw_) {
        // Pump raises this flag when the window is exposed or resized, so it is repainted even
        // when no step was due.
        redraw_ = false;
        Draw(true);
        // Without vsync the present returns at once; the sleep keeps the loop from taking a whole
        // core.
        if (!vsync_) SDL_Delay(4);
      } else {
        SDL_Delay(1);
      }
    }
    inLoop_ = false;
  }

 private:
  // Also drives the mixer: the settings' switches reach it here, and voices waiting for a clip
  // start here, so both depend on regular draws. Without `present` the picture stays in the back
  // buffer for Screenshot, and the first frame is not yet counted as shown.
  void Draw(bool present) {
    audio_->SetSwitches(fe::SoundSettings::SoundOn(), fe::SoundSettings::MusicOn());
    audio_->Update();
    int w, h;
    SDL_GetRendererOutputSize(ren_, &w, &h);
    // A software renderer draws into the window's pixels, and so does the painter (the
    // surface is made again after a resize, so it is asked for every frame).
    if (software_) painter_->SetSoftwareTarget(SDL_GetWindowSurface(win_));
    if (outlines_)
      painter_->Draw(WithOutlines(s_.engine().drawList()), w, h);
    else
      painter_->Draw(s_.engine().drawList(), w, h);
    if (present) {
      SDL_RenderPresent(ren_);
      // A GL renderer may run frames behind and keep each one's buffers and freed
      // textures meanwhile (a software GL grows by hundreds of MB): wait for it.
      if (finish_) finish_();
    }
    if (present && !shown_) {
      // The wall-clock moment of the first frame shown (the start-up benchmark reads it).
      shown_ = true;
      // The system clock, unlike the steady one, can be compared with a time taken by another
      // process.
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
      eng::Log::Info("First frame shown at " + std::to_string(ns) + " ns");
    }
  }

  // Uses the window's size, not the renderer's output size, because SDL reports the mouse in
  // window units and the two differ on high-DPI displays.
  eng::Vec2 ToDesign(float x, float y) const {
    int w, h;
    SDL_GetWindowSize(win_, &w, &h);
    return WindowToDesign(FitDesign(static_cast<float>(w), static_cast<float>(h)), {x, y});
  }

  // Minimising can send several events in a row (focus lost, minimised, hidden); only the first
  // changes anything. Game and sound switch together.
  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    s_.SetPaused(paused);
    audio_->SetAppPaused(paused);
    // Saved now because a program in the background may be ended without another event.
    if (paused) eng::PlayerPrefs::store().Flush();
  }

  // Empties the event queue. With `userInput` false, closing, pausing, repainting and the function
  // keys still work, but no key or pointer reaches the session.
  void Pump(bool userInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
              SetPaused(true);
              break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              redraw_ = true;
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
              // These events can arrive while the window is still minimised, and the game must not
              // resume unseen.
              if (!(SDL_GetWindowFlags(win_) & SDL_WINDOW_MINIMIZED)) SetPaused(false);
              break;
            default:
              break;
          }
          break;
        case SDL_KEYDOWN: {
          bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
          // Handled before the game's keys, so Alt+Return does not also arrive as Return. Repeats
          // are swallowed, or a held key would flip the mode back and forth.
          if (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN)) {
            if (!e.key.repeat) {
              bool full = SDL_GetWindowFlags(win_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
              SDL_SetWindowFullscreen(win_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
          }
          if (eng::Application::isDevelopment() && !e.key.repeat &&
              (e.key.keysym.sym == SDLK_F5 || e.key.keysym.sym == SDLK_F6)) {
            if (e.key.keysym.sym == SDLK_F5)
              ReloadLayouts(s_);  // a designer's edit of content/layouts shows at once
            else
              outlines_ = !outlines_;
            // Makes the change visible even if the game takes no step in this pass.
            redraw_ = true;
            break;
          }
          eng::Key k = KeyOf(e.key.keysym.sym);
          // Key repeat is dropped, so holding a key gives the session one KeyDown.
          if (userInput && !e.key.repeat && k != eng::Key::Unknown) s_.KeyDown(k);
          break;
        }
        case SDL_KEYUP: {
          eng::Key k = KeyOf(e.key.keysym.sym);
          if (userInput && k != eng::Key::Unknown) s_.KeyUp(k);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          // Mouse events that SDL derives from touches are skipped, since the finger cases below
          // handle those; otherwise one tap could press twice.
          if (userInput && e.button.button == SDL_BUTTON_LEFT &&
              e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            s_.PointerDown(
                ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          }
          break;
        case SDL_MOUSEMOTION:
          // Moves count only between an accepted press and its release; plain hovering sends
          // nothing.
          if (userInput && mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
            s_.PointerMove(
                ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
          break;
        case SDL_MOUSEBUTTONUP:
          // Without an accepted press there is no PointerUp, so the session does not see a stray
          // release.
          if (userInput && mouseDown_ && e.button.button == SDL_BUTTON_LEFT &&
              e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = false;
            s_.PointerUp(ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          if (!userInput) break;
          // The first finger down is the pointer until it lifts.
          if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
          // If finger 5 is down and finger 6 joins, 6 is ignored; once 5 lifts, the next finger to
          // touch down becomes the pointer.
          if (e.tfinger.fingerId != finger_) break;
          int w, h;
          SDL_GetWindowSize(win_, &w, &h);
          // Finger positions run from 0 to 1 across the window, so 0.5 in a 1280 wide window is x
          // = 640.
          eng::Vec2 p =
              ToDesign(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
          if (e.type == SDL_FINGERDOWN)
            s_.PointerDown(p);
          else if (e.type == SDL_FINGERMOTION)
            s_.PointerMove(p);
          else {
            s_.PointerUp(p);
            finger_ = -1;
          }
          break;
        }
        default:
          break;
      }
    }
  }

  // A reference, so the session has to outlive the window.
  Session& s_;
  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::shared_ptr<MixerBackend> audio_;
  void (*finish_)() = nullptr;                              // glFinish of a GL renderer
  std::chrono::steady_clock::time_point nextScriptDraw_{};  // scripted runs, no vsync
  bool software_ = false;  // the renderer draws into the window's surface
  bool ok_ = false, closed_ = false, inLoop_ = false, vsync_ = false, paused_ = false,
       mouseDown_ = false, shown_ = false, redraw_ = true;
  bool outlines_ = false;  // F6 in a development run
  // -1 while no finger is the pointer.
  SDL_FingerID finger_ = -1;
};

// ---------------------------------------------------------------- benchmark

// A crowd of animated sprites, bars and texts over the scene, to time busy frames.
class BenchCrowd : public eng::Behaviour<BenchCrowd> {
 public:
  // Changes the children a little on each tick, offset by their index so they do not move in step.
  // Only every twentieth turns: child 20 at tick 1 gets (1 + 140) % 360 = 141, the others 0.
  void Update() override {
    ++tick_;
    int i = 0;
    for (auto& ch : gameObject().children()) {
      ch->transform.localRotation =
          static_cast<float>((tick_ + i * 7) % 360) * (i % 20 == 0 ? 1.f : 0.f);
      if (auto* img = ch->GetComponent<eng::Image>();
          img && img->fillMethod != eng::FillMethod::None)
        img->fillAmount = static_cast<float>((tick_ + i * 13) % 120) / 120.f;
      // The figure changes once in six ticks, so new strings keep coming without each frame
      // needing a fresh one: child 100 at tick 12 shows "2 / 100".
      if (auto* t = ch->GetComponent<eng::Text>(); t && i % 4 == 0)
        t->text = std::to_string((tick_ / 6 + i) % 100).append(" / 100");
      ++i;
    }
  }

 private:
  int tick_ = 0;
};

void BuildCrowd(long count) {
  auto& root = eng::CreateObject("BenchCrowd");
  static const char* sprites[] = {"food_samosa", "food_chai",      "food_biryani", "panel",
                                  "btn_play",    "food_naan",      "bar_fill",     "customer_man",
                                  "coin",        "station_tandoor"};
  for (int i = 0; i < count; ++i) {
    std::string name(1, 'S');
    name += std::to_string(i);
    auto& o = root.AddChild(name);
    // Scattered by arithmetic instead of chance, so every run draws the same scene: sprite 20 sits
    // at x = -600 + 1460 % 1200 = -340 and y = -330 + 820 % 660 = -170.
    o.transform.localPosition = {-600.f + static_cast<float>((i * 73) % 1200),
                                 -330.f + static_cast<float>((i * 41) % 660)};
    o.transform.size = {60.f + static_cast<float>(i % 5) * 20.f,
                        60.f + static_cast<float>(i % 3) * 20.f};
    auto& img = o.AddComponent<eng::Image>();
    img.sprite = sprites[i % 10];
    img.raycastTarget = false;
    // One sprite in eight is partly filled: 0, 16 and 32 radially, 8 and 24 horizontally. The
    // behaviour animates the fill of just these.
    if (i % 8 == 0)
      img.fillMethod = i % 16 == 0 ? eng::FillMethod::Radial360 : eng::FillMethod::Horizontal;
  }
  // One text for three sprites, eight to a row: text 9 is at x = -400, y = -180.
  for (int i = 0; i < count / 3; ++i) {
    std::string name(1, 'T');
    name += std::to_string(i);
    auto& o = root.AddChild(name);
    o.transform.localPosition = {-560.f + static_cast<float>((i % 8) * 160),
                                 -300.f + static_cast<float>((i / 8) * 120)};
    o.transform.size = {150, 40};
    auto& t = o.AddComponent<eng::Text>();
    t.text = std::string("Order ").append(std::to_string(i));
    t.fontSize = 24;
    t.outline = i % 2 == 0;
  }
  root.AddComponent<BenchCrowd>();
}

// Resident memory from Linux's process status, where the figure is in kB; atol skips the blanks
// after the six characters of the label. Gives -1 where the file or the entry is missing.
long ResidentKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Times stepping and drawing together, offscreen, and writes one "name value" pair per line.
// Returns 1 if there is no renderer, otherwise 0.
int BenchRender(Session& s, long frames, long crowd, std::ostream& out) {
  using Clock = std::chrono::steady_clock;
  OffscreenDisplay display(s.engine());
  if (!display.ok()) return 1;
  s.Frame();
  display.Render();
  // Taken after one frame but before the crowd is built, so it reflects the game alone.
  long rssKb = ResidentKb();
  if (crowd > 0) BuildCrowd(crowd);
  for (int i = 0; i < 10; ++i) {  // warm the text cache
    s.Frame();
    display.Render();
  }
  std::vector<double> ms;
  for (long i = 0; i < frames; ++i) {
    auto t0 = Clock::now();
    s.Frame();
    display.Render();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  // Sorted so that the percentile and the maximum can be read by position.
  std::sort(ms.begin(), ms.end());
  double mean = 0;
  for (double v : ms) mean += v;
  // The lower bound of 1 avoids dividing by zero when no frames were asked for.
  mean /= static_cast<double>(std::max<size_t>(1, ms.size()));
  out << "frame_ms_mean " << mean << "\n";
  // With 200 samples this is entry 190; the index stays below the size for any non-empty list.
  out << "frame_ms_p95 " << (ms.empty() ? 0 : ms[ms.size() * 95 / 100]) << "\n";
  out << "frame_ms_max " << (ms.empty() ? 0 : ms.back()) << "\n";
  out << "draw_items " << s.engine().drawList().size() << "\n";
  out << "resident_mb_after_start " << static_cast<double>(rssKb) / 1024.0 << "\n";
  return 0;
}

}  // namespace

Platform MakeSdlPlatform() {
  Platform p;
  p.dataDir = [] {
    char* path = SDL_GetPrefPath("cookgame", "cookgame");
    // SDL gives null when it has no such folder; the result is then an empty string, and SDL_free
    // accepts null.
    std::string dir = path ? path : "";
    SDL_free(path);
    return dir;
  };
  p.window = [](Session& s, std::string& error) -> std::unique_ptr<Window> {
    auto w = std::make_unique<SdlWindow>(s, error);
    // Returning here destroys the half-made window, while the reason remains in `error`.
    if (!w->ok()) return nullptr;
    return w;
  };
  p.offscreen = [](Session& s) -> std::unique_ptr<Frontend> {
    auto d = std::make_unique<OffscreenDisplay>(s.engine());
    // There is no `error` to fill here: the reason was already logged by the constructor.
    if (!d->ok()) return nullptr;
    return d;
  };
  p.openUrl = [](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
      eng::Log::Warning(std::string("Could not open ") + url + ": " + SDL_GetError());
  };
  p.benchRender = BenchRender;
  return p;
}

}  // namespace app
