// cookgame: the program players and scripts start. Runs that draw nothing (headless,
// without screenshots) run here, without loading the video and sound libraries; every
// other run continues in the display program beside it (cookgame-sdl), which takes the
// same command line.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/options.h"
#include "app/runner/run.h"
#include "app/runner/script.h"
#include "app/runner/user_dir.h"

namespace {

bool TakesScreenshots(const std::string& scriptPath) {
  app::Script script;
  if (!app::LoadScript(scriptPath, script)) return false;  // the run reports it
  for (const auto& c : script.commands)
    if (c.kind == app::Command::Kind::Screenshot) return true;
  return false;
}

bool NeedsDisplay(const std::vector<std::string>& args) {
  app::Options opt;
  if (!app::ParseOptions(args, opt).empty() || opt.help) return false;  // reported here
  return !opt.headless || opt.benchFrames > 0 ||
         (!opt.script.empty() && TakesScreenshots(opt.script));
}

}  // namespace

int main(int argc, char** argv) {
  // A file that may not grow (a full disk, a size limit) fails the write instead of
  // ending the game: the store keeps progress in memory and says so. The display
  // program started below inherits it.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (NeedsDisplay(args)) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string display =
        (ec ? std::filesystem::path(argv[0]) : self).parent_path() / "cookgame-sdl";
    std::vector<char*> argvDisplay;
    argvDisplay.push_back(display.data());
    for (int i = 1; i < argc; ++i) argvDisplay.push_back(argv[i]);
    argvDisplay.push_back(nullptr);
    execv(display.c_str(), argvDisplay.data());
    std::cerr << "cookgame: cannot start the display program " << display << ": "
              << std::strerror(errno) << "\n";
    return 1;
  }
  app::Platform platform;
  platform.dataDir = [] { return app::UserDataDir("cookgame", "cookgame"); };
  int code = app::Main(args, platform, std::cout, std::cerr);
  std::cout.flush();
  return code;
}
