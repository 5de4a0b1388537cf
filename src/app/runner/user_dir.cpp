#include "app/runner/user_dir.h"

#include <sys/stat.h>

#include <cstdlib>

namespace app {

std::string UserDataDir(const std::string& org, const std::string& appName) {
  std::string path;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    path = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    path = home;
    if (path.back() != '/') path += '/';
    path += ".local/share";
  } else {
    return "";
  }
  if (path.back() != '/') path += '/';
  // Every folder on the way is made as it is reached (private to the user).
  for (size_t at = 1; at < path.size(); ++at)
    if (path[at] == '/') mkdir(path.substr(0, at).c_str(), 0700);
  for (const std::string& part : {org, appName}) {
    if (part.empty()) continue;
    path += part;
    mkdir(path.c_str(), 0700);
    path += '/';
  }
  return path;
}

}  // namespace app
