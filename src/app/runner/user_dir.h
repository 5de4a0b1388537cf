// The user's data folder without the display libraries: the same folder the display
// program gets from SDL (XDG_DATA_HOME, else ~/.local/share, then ORG/APP/).
#pragma once

#include <string>

namespace app {

// Creates the folder when missing; "" when there is no home to put it in.
std::string UserDataDir(const std::string& org, const std::string& appName);

}  // namespace app
