// The Android bridge: installed-application test and short toasts. On the desktop no
// other application is installed and a toast is logged (and drawn by the front end).
#pragma once

#include <string>

namespace eng::Android {

bool IsAppInstalled(const std::string& packageName);
void ShowToast(const std::string& message);
const std::string& LastToast();

}  // namespace eng::Android
