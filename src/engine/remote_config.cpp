// The remote configuration stand-in: its server is a JSON document in the data folder;
// fetch and activation take the document's latency and end as it says.
#include "platform/remote_config.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/ad_sim.h"
#include "engine/internal.h"
#include "platform/application.h"
#include "platform/time.h"

namespace eng::RemoteConfig {

namespace {

detail::Services& S() { return detail::ServicesOf(); }

// The server document, read from the data folder on first use ("" = none).
const Json& Server() {
  auto& s = S();
  if (!s.remoteServerRead) {
    // Set before the read, so a missing or malformed file is tried once and not again on each
    // call.
    s.remoteServerRead = true;
    const std::string dir = Application::persistentDataPath();
    std::ifstream in(dir.empty() ? std::string() : dir + "/remote_config.json");
    if (in) {
      // With exceptions turned off, a syntax error yields a discarded value, which the next check
      // catches.
      s.remoteServer = Json::parse(in, nullptr, false);
      if (s.remoteServer.is_discarded() || !s.remoteServer.is_object()) {
        Log::Warning("RemoteConfig: " + dir + "/remote_config.json is not a JSON object; ignored");
        s.remoteServer = nullptr;
      }
    }
  }
  return s.remoteServer;
}

double Latency() {
  const Json& doc = Server();
  // A negative latency becomes 0; an absent or non-numeric one, such as the string "2", gives 0.2
  // seconds.
  if (doc.is_object() && doc.contains("latencySeconds") && doc["latencySeconds"].is_number())
    return std::max(0.0, doc["latencySeconds"].get<double>());
  return 0.2;
}

std::string Text(const Json& v) {
  // Strings are taken raw because dump() would put quotes around them; the number 5 becomes "5",
  // and an object becomes its JSON text.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

}  // namespace

bool Value::BooleanValue() const {
  std::string s;
  // tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char c : text) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s == "true" || s == "1" || s == "yes" || s == "on";
}

double Value::DoubleValue() const {
  if (text.empty()) return 0;
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  // A numeric prefix is enough: "1.5x" gives 1.5. "abc", "inf" and the overflowing "1e999" all
  // give 0.
  if (end == text.c_str() || !std::isfinite(d)) return 0;
  return d;
}

long Value::LongValue() const {
  if (text.empty()) return 0;
  // strtol sets errno on overflow but never clears it, so a stale ERANGE would turn a good number
  // into 0. "12abc" gives 12 and "3.7" gives 3.
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str()) return 0;
  return n;
}

void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  const Json& doc = Server();
  // Decided at the time of the call, not when the callback runs; without a server document the
  // dependencies count as available.
  const bool missing = doc.is_object() && doc.value("dependencies", "available") != "available";
  detail::PostServiceCall(0, [done, missing] {
    if (done) done(missing ? DependencyStatus::Unavailable : DependencyStatus::Available);
  });
}

void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) {
  // Both arguments are captured by value because the work runs after the caller's references may
  // be gone. Defaults merge into earlier ones, so keys not named here keep their value.
  detail::PostServiceCall(0, [defaults, done] {
    for (auto& [k, v] : defaults) S().remoteDefaults[k] = v;
    if (done) done();
  });
}

void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskEnd)> done) {
  auto& s = S();
  const double now = Time::unscaledTime();
  // A negative remoteLastSuccess means no fetch has succeeded yet. With a success at 100 s and an
  // expiration of 60 s, a fetch at 150 s is served from the cache and one at 160 s goes to the
  // server.
  if (s.remoteLastSuccess >= 0 && now - s.remoteLastSuccess < cacheExpiration.count()) {
    detail::PostServiceCall(0, [done] {
      if (done) done(TaskEnd::Completed);  // served from the cache
    });
    return;
  }
  s.remoteInfo.lastFetchStatus = LastFetchStatus::Pending;
  detail::PostServiceCall(Latency(), [done] {
    auto& st = S();
    const Json& doc = Server();
    // The outcome is read when the latency has passed, not when Fetch was called. No document ends
    // as faulted, while a document without "result" counts as a success.
    std::string result = doc.is_object() ? doc.value("result", "success") : "faulted";
    FetchInfo& info = st.remoteInfo;
    TaskEnd end = TaskEnd::Completed;
    if (result == "success") {
      info.lastFetchStatus = LastFetchStatus::Success;
      info.lastFetchFailureReason = FetchFailureReason::None;
      info.fetchTime = WallClock::now();
      st.remoteLastSuccess = Time::unscaledTime();
      // Starts afresh so that keys gone from the server don't linger from an earlier fetch that
      // was never activated.
      st.remoteFetched.clear();
      if (doc.contains("values") && doc["values"].is_object())
        for (auto& [k, v] : doc["values"].items()) st.remoteFetched[k] = Text(v);
      st.remoteFetchedReady = true;
    } else if (result == "throttled") {
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Throttled;
      info.throttledEndTime = WallClock::now() + std::chrono::hours(1);
    } else if (result == "pending") {
      info.lastFetchStatus = LastFetchStatus::Pending;
    } else {
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Error;
      // Completed doesn't mean success: "error" and "throttled" end that way too, so callers must
      // look at Info() for the status.
      end = result == "cancelled" ? TaskEnd::Cancelled
            : result == "error"   ? TaskEnd::Completed
                                  : TaskEnd::Faulted;
    }
    if (done) done(end);
  });
}

FetchInfo Info() { return S().remoteInfo; }

void Activate(std::function<void(bool changed)> done) {
  detail::PostServiceCall(Latency(), [done] {
    auto& s = S();
    bool changed = false;
    // Fetched values take effect only here, once per successful fetch; a second Activate without a
    // new fetch reports false.
    if (s.remoteFetchedReady) {
      for (auto& [k, v] : s.remoteFetched) {
        auto it = s.remoteActive.find(k);
        // A new key or a different text counts as a change. Active keys that the fetch lacks stay
        // as they are.
        if (it == s.remoteActive.end() || it->second != v) changed = true;
        s.remoteActive[k] = v;
      }
      s.remoteFetchedReady = false;
    }
    if (done) done(changed);
  });
}

Value GetValue(const std::string& key) {
  auto& s = S();
  // Activated values win over defaults, and a key in neither gives a default-constructed Value.
  // Values fetched but not yet activated are not consulted.
  if (auto it = s.remoteActive.find(key); it != s.remoteActive.end()) return {it->second};
  if (auto it = s.remoteDefaults.find(key); it != s.remoteDefaults.end()) return {it->second};
  return {};
}

void SetServerForTest(const Json& doc) {
  auto& s = S();
  // Marks the document as read, so the file in the data folder can't replace the given one later.
  s.remoteServerRead = true;
  s.remoteServer = doc;
}

}  // namespace eng::RemoteConfig
