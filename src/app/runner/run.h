// The program around the game: command line, data folder, store, scenes, and the
// headless, scripted, recorded and replayed runs. The display side (SDL) plugs in
// through Platform, so all of this also runs in tests without a display.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/options.h"
#include "app/runner/session.h"

namespace app {

// A window: draws every frame and turns the user's input into session input.
class Window : public Frontend {
 public:
  // Runs in real time at the fixed step until the window closes, the game quits or
  // `untilFrame` frames have run (-1 = no limit). With `userInput` false (replays)
  // only closing the window is taken from the user.
  virtual void RunRealtime(Session& session, long untilFrame, bool userInput) = 0;
};

struct Platform {
  std::function<std::string()> dataDir;  // the user's data folder; "" when unknown
  std::function<std::unique_ptr<Window>(Session&, std::string& error)> window;
  // Draws headless runs for screenshots; made only when a script asks for one.
  std::function<std::unique_ptr<Frontend>(Session&)> offscreen;
  std::function<void(const std::string&)> openUrl;  // opens a browser (window runs)
  // --bench-render: draws `frames` frames offscreen, with `crowd` extra animated
  // sprites over the scene, and prints the timings.
  std::function<int(Session&, long frames, long crowd, std::ostream& out)> benchRender;
};

int Main(const std::vector<std::string>& args, const Platform& platform, std::ostream& out,
         std::ostream& err);

// Whether an address may be handed to the system's opener: a web, store or mail
// address without blanks or control characters that could pass for an option.
bool SafeUrl(const std::string& url);

}  // namespace app
