// Stand-in for the Android bridge (the ad SDKs, remote configuration, analytics,
// attribution and consent have files of their own). None of them reaches a network;
// each records what it was asked so that tests and developers can see it.
#include <stdexcept>

#include "engine/internal.h"
#include "platform/android.h"
#include "platform/application.h"

namespace eng {

namespace {
detail::Services& S() { return detail::ServicesOf(); }
}  // namespace

// ---------------------------------------------------------------- Android bridge

namespace Android {

bool IsAppInstalled(const std::string& packageName) {
  const auto& s = S();
  if (!s.packageQueryFailure.empty()) throw std::runtime_error(s.packageQueryFailure);
  return s.installedApps.count(packageName) > 0;
}

void SetInstalled(const std::string& packageName, bool installed) {
  if (installed)
    S().installedApps.insert(packageName);
  else
    S().installedApps.erase(packageName);
}

void SetPackageQueryFailure(const std::string& message) { S().packageQueryFailure = message; }

void ShowToast(const std::string& message) {
  S().lastToast = message;
  Log::Info("Toast: " + message);
}

const std::string& LastToast() { return S().lastToast; }

}  // namespace Android

}  // namespace eng
