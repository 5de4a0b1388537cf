// cookgame: the game in a window, or headless, scripted, recorded and replayed.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/runner/run.h"
#include "app/sdl/frontend.h"

int main(int argc, char** argv) {
  // A file that may not grow (a full disk, a size limit) fails the write instead of
  // ending the game: the store keeps progress in memory and says so.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  int code = app::Main(args, app::MakeSdlPlatform(), std::cout, std::cerr);
  std::cout.flush();
  SDL_Quit();
  return code;
}
