// Stand-ins for the SDK services: ads, remote configuration and the Android bridge
// (analytics, attribution and consent have files of their own). None of them reaches
// a network; each records what it was asked so that tests and developers can see it.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/internal.h"
#include "platform/ads_sdk.h"
#include "platform/android.h"
#include "platform/application.h"
#include "platform/remote_config.h"
#include "platform/time.h"

namespace eng {

namespace {
detail::Services& S() { return detail::ServicesOf(); }
}  // namespace

// ---------------------------------------------------------------- ads

namespace AdsSdk {

bool IsReady(Format f) {
  auto& ads = S().testAds;
  auto it = ads.find(static_cast<int>(f));
  return it != ads.end() && !it->second.empty();
}

// The ad is consumed before its close is reported, so the callback may ask for the next.
bool Show(Format f, std::function<void(bool watched)> done) {
  if (!IsReady(f)) return false;
  auto& queue = S().testAds[static_cast<int>(f)];
  bool watched = queue.front();
  queue.pop_front();
  if (done) done(watched);
  return true;
}

void SetTestAdReady(Format f, bool watched) { S().testAds[static_cast<int>(f)].push_back(watched); }

}  // namespace AdsSdk

// ---------------------------------------------------------------- remote configuration

namespace RemoteConfig {

namespace {

const std::string* Lookup(const std::string& key) {
  auto& s = S();
  if (auto it = s.remoteActive.find(key); it != s.remoteActive.end()) return &it->second;
  if (auto it = s.remoteDefaults.find(key); it != s.remoteDefaults.end()) return &it->second;
  return nullptr;
}

}  // namespace

void SetDefaults(const std::map<std::string, std::string>& defaults) {
  for (auto& [k, v] : defaults) S().remoteDefaults[k] = v;
}

// Without a network the fetch completes at once; only values set by tests arrive.
void FetchAndActivate(std::function<void(bool changed)> done) {
  auto& s = S();
  bool changed = false;
  for (auto& [k, v] : s.remoteFetched) {
    auto it = s.remoteActive.find(k);
    if (it == s.remoteActive.end() || it->second != v) changed = true;
    s.remoteActive[k] = v;
  }
  s.remoteFetched.clear();
  if (done) done(changed);
}

std::string GetString(const std::string& key) {
  const std::string* v = Lookup(key);
  return v ? *v : std::string();
}

long GetLong(const std::string& key) {
  const std::string* v = Lookup(key);
  if (!v || v->empty()) return 0;
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(v->c_str(), &end, 10);
  if (errno == ERANGE || end == v->c_str()) return 0;
  return n;
}

bool GetBool(const std::string& key) {
  const std::string* v = Lookup(key);
  if (!v) return false;
  std::string s;
  for (char c : *v) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s == "true" || s == "1" || s == "yes" || s == "on";
}

double GetDouble(const std::string& key) {
  const std::string* v = Lookup(key);
  if (!v || v->empty()) return 0;
  char* end = nullptr;
  double d = std::strtod(v->c_str(), &end);
  if (end == v->c_str() || !std::isfinite(d)) return 0;
  return d;
}

void SetFetchedForTest(const std::string& key, const std::string& value) {
  S().remoteFetched[key] = value;
}

}  // namespace RemoteConfig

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
