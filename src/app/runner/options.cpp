#include "app/runner/options.h"

#include <algorithm>

#include "app/runner/text.h"

namespace app {

const char* Usage() {
  return "usage: cookgame [--headless] [--script FILE] [--record FILE | --replay FILE]\n"
         "                [--scene NAME] [--save-dir DIR] [--dev] [--dump-state] [--frames N]\n"
         "                [--bench-render N [--bench-crowd N]]\n";
}

std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  o = Options{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) -> std::string {
      if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs a value";
      into = args[++i];
      return "";
    };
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
  if (!o.record.empty() && !o.replay.empty()) return "--record and --replay cannot be combined";
  if (!o.replay.empty() && !o.script.empty()) return "--replay and --script cannot be combined";
  return "";
}

std::string ChooseStartScene(const std::vector<std::string>& registered, const Options& opt,
                             const std::string& devList, std::string& error) {
  error.clear();
  if (!opt.scene.empty()) {
    if (std::find(registered.begin(), registered.end(), opt.scene) == registered.end()) {
      error = "no scene named '" + opt.scene + "'";
      return "";
    }
    return opt.scene;
  }
  if (opt.dev) return devList;
  for (const std::string& s : registered)
    if (s != devList) return s;
  return devList;
}

}  // namespace app
