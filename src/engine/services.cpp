// Stand-ins for the SDK services: analytics, ads, remote configuration, attribution,
// consent and the Android bridge. None of them reaches a network; each records what it
// was asked so that tests and developers can see it.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/internal.h"
#include "platform/ads_sdk.h"
#include "platform/analytics.h"
#include "platform/android.h"
#include "platform/application.h"
#include "platform/attribution.h"
#include "platform/consent.h"
#include "platform/remote_config.h"
#include "platform/time.h"

namespace eng {

namespace {
detail::Services& S() { return detail::ServicesOf(); }
}  // namespace

// ---------------------------------------------------------------- analytics

namespace Analytics {

namespace {

// Keeps the event and appends it as one line to the event file, when there is one.
void Record(Json ev) {
  auto& s = S();
  ev["time"] = std::round(Time::unscaledTime() * 1000.0) / 1000.0;
  if (!s.eventLogPath.empty()) {
    std::ofstream out(s.eventLogPath, std::ios::app);
    out << ev.dump() << '\n';
    if (!out && !s.eventLogFailed) {
      s.eventLogFailed = true;
      Log::Warning("Analytics: cannot write events to " + s.eventLogPath);
    }
  }
  s.events.push_back(std::move(ev));
}

const char* StatusName(Progression p) {
  switch (p) {
    case Progression::Start:
      return "start";
    case Progression::Complete:
      return "complete";
    case Progression::Fail:
      return "fail";
  }
  return "start";
}

}  // namespace

void LogEvent(const std::string& name) { Record({{"type", "event"}, {"name", name}}); }

void SetScreenName(const std::string& name) { Record({{"type", "screen"}, {"name", name}}); }

void ProgressionEvent(Progression status, const std::string& part1, const std::string& part2) {
  Record({{"type", "progression"},
          {"name", part1 + ":" + part2},
          {"status", StatusName(status)},
          {"part1", part1},
          {"part2", part2}});
}

void DesignEvent(const std::string& eventId) { Record({{"type", "design"}, {"name", eventId}}); }

const std::vector<Json>& Recent() { return S().events; }

}  // namespace Analytics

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

// ---------------------------------------------------------------- attribution

namespace Attribution {

// The developer key is a secret: it is kept out of the log.
void Start(const std::string& /*devKey*/, const std::string& appId) {
  S().attributionStarted = true;
  Log::Info("Attribution: started for " + appId);
}

void LogAdRevenue(const RevenueReport& report) { S().revenue.push_back(report); }

const std::vector<RevenueReport>& Reports() { return S().revenue; }

}  // namespace Attribution

// ---------------------------------------------------------------- consent

namespace Consent {

void RequestInfoUpdate(std::function<void(bool formRequired)> done) {
  if (done) done(false);
}

void ShowForm(std::function<void()> done) {
  if (done) done();
}

bool CanRequestAds() { return true; }

}  // namespace Consent

// ---------------------------------------------------------------- Android bridge

namespace Android {

bool IsAppInstalled(const std::string& /*packageName*/) { return false; }

void ShowToast(const std::string& message) {
  S().lastToast = message;
  Log::Info("Toast: " + message);
}

const std::string& LastToast() { return S().lastToast; }

}  // namespace Android

}  // namespace eng
