// The Android bridge: installed-application test and short toasts. On the desktop no
// other application is installed unless the stand-in is told so, and a toast is logged
// (and drawn by the front end).
#pragma once

#include <string>

namespace eng::Android {

// Asks the package manager for a launch intent of the package. Like the device's
// bridge, it can throw (std::runtime_error) when the query fails.
bool IsAppInstalled(const std::string& packageName);
void ShowToast(const std::string& message);
const std::string& LastToast();

// Stand-in settings (tests, development): which packages count as installed, and a
// failure message the package query throws with ("" = it answers).
void SetInstalled(const std::string& packageName, bool installed);
void SetPackageQueryFailure(const std::string& message);

}  // namespace eng::Android
