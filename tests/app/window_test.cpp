#include <SDL.h>
#include <gtest/gtest.h>

#include "app/runner/dev_scene.h"
#include "app/runner/run.h"
#include "app/sdl/frontend.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/scene.h"

// The display, font and bus libraries keep memory they never free, often inside drivers
// unloaded before a leak report can name them: this program (and scenario.window) is
// the one place where the sanitizer build does not check for leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = 0;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

// The window on SDL's offscreen video driver: user input becomes session input in
// design coordinates, and focus changes pause the game.
TEST(Window, UserInputReachesTheSessionInDesignCoordinates) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::Engine engine;
  app::RegisterDevSceneList();
  app::Session session(engine);
  session.StartRecording({});
  std::string why;
  auto window = app::MakeSdlPlatform().window(session, why);
  if (!window) GTEST_SKIP() << "no offscreen window: " << why;
  eng::SceneManager::LoadScene(app::kDevSceneList);
  window->RunRealtime(session, 2, true);  // the window's own start-up events
  const size_t before = session.recorded().events.size();

  SDL_Event events[] = {
      Mouse(SDL_MOUSEBUTTONDOWN, 320, 180),
      Mouse(SDL_MOUSEBUTTONUP, 960, 540),
      Key(SDL_KEYDOWN, SDLK_ESCAPE),
      Key(SDL_KEYUP, SDLK_ESCAPE),
      Key(SDL_KEYDOWN, SDLK_q),  // not a game key
  };
  for (auto& e : events) SDL_PushEvent(&e);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  window->RunRealtime(session, session.frame() + 3, true);

  using K = app::InputEvent::Kind;
  std::vector<app::InputEvent> got;
  for (size_t i = before; i < session.recorded().events.size(); ++i)
    got.push_back(session.recorded().events[i]);
  ASSERT_GE(got.size(), 5u);
  EXPECT_EQ(got[0].kind, K::Down);
  EXPECT_EQ(got[0].point, (eng::Vec2{-320, 180}));
  EXPECT_EQ(got[1].kind, K::Up);
  EXPECT_EQ(got[1].point, (eng::Vec2{320, -180}));
  EXPECT_EQ(got[2].kind, K::KeyDown);
  EXPECT_EQ(got[2].name, "Escape");
  EXPECT_EQ(got[3].kind, K::KeyUp);
  EXPECT_EQ(got[4].kind, K::Pause);
  EXPECT_TRUE(eng::Application::isPaused());
}

}  // namespace
