// The command line of cookgame.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool dev = false;
  bool dumpState = false;
  std::string script, record, replay, scene, saveDir;
  long frames = -1;      // --frames N: stop after N frames (headless without a script: 1)
  long benchFrames = 0;  // --bench-render N: time N offscreen frames and exit
  long benchCrowd = 60;  // --bench-crowd N: extra animated sprites drawn over the scene
  bool help = false;
};

// Returns "" or the reason the command line is unusable.
std::string ParseOptions(const std::vector<std::string>& args, Options& out);
const char* Usage();
// The --help text: the usage line, one line per option, the scenes a run can start at
// (`scenes`, in build order), the script commands, the data folder (`dataDir`, "" when
// unknown) and where to read more.
std::string Help(const std::vector<std::string>& scenes, const std::string& dataDir);

// The one decision of where a run starts: --scene, else the development scene list
// with --dev, else the first registered scene that is not the list, else the list.
// Returns "" and sets `error` when --scene names no registered scene.
std::string ChooseStartScene(const std::vector<std::string>& registered, const Options& opt,
                             const std::string& devList, std::string& error);

}  // namespace app
