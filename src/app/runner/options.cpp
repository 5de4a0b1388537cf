/*
 * Turns the command line into Options, writes the help text and picks the first scene. Scene names
 * and the data folder come in as arguments, so nothing here looks them up. Failures are returned
 * as text for the caller to print, with an empty string meaning success.
 */
#include "app/runner/options.h"

#include <algorithm>

#include "app/runner/script.h"
#include "app/runner/text.h"

namespace app {

const char* Usage() {
  return "usage: cookgame [--headless] [--script FILE] [--record FILE | --replay FILE]\n"
         "                [--scene NAME] [--save-dir DIR] [--dev] [--dump-state] [--frames N]\n"
         "                [--bench-render N [--bench-crowd N]]\n";
}

std::string Help(const std::vector<std::string>& scenes, const std::string& dataDir) {
  static const char* const kOptions[][2] = {
      {"--headless", "run without a window or sound (tests, scripts, tools)"},
      {"--script FILE", "play the commands of FILE, then exit (0 held, 1 failed, 2 malformed)"},
      {"--record FILE", "write the seed, starting store and every input to FILE"},
      {"--replay FILE", "play a recording back from its recorded store (in memory)"},
      {"--scene NAME", "start at the scene NAME (see the list below)"},
      {"--save-dir DIR", "keep the store and the log in DIR instead of the data folder"},
      {"--dev", "development build: start at the scene list, allow the shortcuts"},
      {"--dump-state", "print the scene tree and the store as JSON at the end"},
      {"--frames N", "stop after N frames (headless without a script: 1)"},
      {"--bench-render N", "draw N offscreen frames, print the time per frame and exit"},
      {"--bench-crowd N", "with --bench-render: N extra animated sprites (default 60)"},
      {"--help, -h", "this text"},
  };
  std::string s = Usage();
  s += "\nOptions:\n";
  for (const auto& o : kOptions) {
    std::string flag = o[0];
    // Pads the flag to 18 columns so the descriptions line up; a longer flag still gets one blank
    // after it.
    flag.resize(std::max<size_t>(flag.size() + 1, 18), ' ');
    s += "  " + flag + o[1] + "\n";
  }
  s += "\nScenes (--scene NAME; a window run starts at the first):\n";
  std::string line = " ";
  for (const std::string& name : scenes) {
    // Wraps before a line would pass 78 characters, counting the blank in front of the name: 70 +
    // 8 + 1 = 79 starts a new line.
    if (line.size() + name.size() + 1 > 78) {
      s += line + "\n";
      line = " ";
    }
    line += " " + name;
  }
  // The last line is still pending when the loop ends.
  s += line + "\n";
  s += "\nScript commands (--script FILE; one a line, # comments, \"quotes\" keep blanks):\n";
  for (const auto& c : ScriptCommandHelp()) {
    std::string syntax = c.first;
    syntax.resize(std::max<size_t>(syntax.size() + 1, 28), ' ');
    s += "  " + syntax + c.second + "\n";
  }
  s += "\nIn the window: mouse or touch to play, Escape is back, F11 or Alt+Enter full screen.\n";
  s += "Data folder (prefs.sqlite, cookgame.log): " +
       (dataDir.empty() ? std::string("the user's data folder") : dataDir) + "\n";
  s += "More: README.md and src/app/README.md.\n";
  return s;
}

// Resets the options, then reads the arguments from left to right and stops at the first error.
// The options may be partly filled by then, so use them only when the result is empty. When an
// option is repeated, the last value wins.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  o = Options{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) -> std::string {
      // An empty argument counts as a missing value. Advancing the index consumes the value, so
      // the main loop does not read it as an option.
      if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs a value";
      into = args[++i];
      return "";
    };
    // Builds on the value reader and changes its target only on success. Zero is accepted, while
    // "--frames -5" returns "--frames needs a whole number >= 0, got '-5'".
    auto count = [&](long& into) -> std::string {
      std::string v;
      if (auto e = value(v); !e.empty()) return e;
      auto n = ParseInt(v);
      if (!n || *n < 0) return a + " needs a whole number >= 0, got '" + v + "'";
      into = static_cast<long>(*n);
      return "";
    };
    std::string e;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--dev")
      o.dev = true;
    else if (a == "--dump-state")
      o.dumpState = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--script")
      e = value(o.script);
    else if (a == "--record")
      e = value(o.record);
    else if (a == "--replay")
      e = value(o.replay);
    else if (a == "--scene")
      e = value(o.scene);
    else if (a == "--save-dir")
      e = value(o.saveDir);
    else if (a == "--frames")
      e = count(o.frames);
    else if (a == "--bench-render")
      e = count(o.benchFrames);
    else if (a == "--bench-crowd")
      e = count(o.benchCrowd);
    else
      e = "unknown option '" + a + "'";
    if (!e.empty()) return e;
  }
  // Checked after the loop, so the order of the options does not matter. Recording a scripted run
  // is allowed.
  if (!o.record.empty() && !o.replay.empty()) return "--record and --replay cannot be combined";
  if (!o.replay.empty() && !o.script.empty()) return "--replay and --script cannot be combined";
  return "";
}

// A scene named on the command line comes first, even in a development run; then the development
// list, then the first registered scene that is not that list. An empty result comes with a text
// in the error argument.
std::string ChooseStartScene(const std::vector<std::string>& registered, const Options& opt,
                             const std::string& devList, std::string& error) {
  error.clear();
  if (!opt.scene.empty()) {
    // An unknown name is an error rather than a fall back to the default scene.
    if (std::find(registered.begin(), registered.end(), opt.scene) == registered.end()) {
      error = "no scene named '" + opt.scene + "'";
      return "";
    }
    return opt.scene;
  }
  if (opt.dev) return devList;
  for (const std::string& s : registered)
    if (s != devList) return s;
  // Reached when nothing but the list is registered.
  return devList;
}

}  // namespace app
