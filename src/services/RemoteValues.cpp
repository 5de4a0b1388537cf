/*
 * Forwards analytics calls to the engine and runs the remote configuration cycle. Start checks the
 * service, iniliaze gathers the defaults into one map and starts a fetch, FetchComplete activates
 * what arrived, and ReadBack tells each reader to take its values. A failed or pending fetch leads
 * to ReadBack as well, so readers run even when nothing new came in. Clients live in a
 * process-wide list outside the component, which lets them register before it exists.
 */
#include "services/RemoteValues.h"

#include <chrono>
#include <ctime>
#include <vector>

#include "ads/AppFlyerHandler.h"
#include "ads/RemoteSettings.h"
#include "platform/application.h"

namespace svc {

namespace {

struct Client {
  std::string name;
  std::function<void(RemoteValues::Defaults&)> addDefaults;
  std::function<void()> afterFetch;
};

std::vector<Client>& Clients() {
  // A function-local static is built on first use, so a registration made during static
  // initialization in another file still finds the list.
  static std::vector<Client> clients;
  return clients;
}

// Values have been read back at least once in this run (a later client reads at once).
bool& ReadBackDone() {
  static bool done = false;
  return done;
}

std::string TimeText(std::chrono::system_clock::time_point t) {
  std::time_t c = std::chrono::system_clock::to_time_t(t);
  char buf[32];
  std::tm tm{};
  gmtime_r(&c, &tm);
  // The text takes 19 characters and its terminator for a four-digit year, well inside the 32
  // bytes; the time is UTC.
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Values that are documents or carry ids and keys are logged by their length only.
bool Sensitive(const std::string& key, const std::string& value) {
  // A value of 64 characters is still logged whole and one of 65 by length; for the other two
  // tests a match anywhere in the key is enough.
  return key.find("mediationSettings") != std::string::npos ||
         key.find("AdsType") != std::string::npos || value.size() > 64;
}

}  // namespace

std::string LevelName(int level) { return "Level_" + std::to_string(level); }

void RemoteValues::LogEvent(const std::string& info) {
  eng::Analytics::LogEvent(info);
  eng::Analytics::DesignEvent(info);
}

void RemoteValues::SetScreenName(const std::string& screenName) {
  eng::Analytics::SetScreenName(screenName);
}

void RemoteValues::ProgressionEvent(Progression status, const std::string& firstProgression,
                                    const std::string& secondProgression) {
  eng::Analytics::ProgressionEvent(status, firstProgression, secondProgression);
}

void RemoteValues::DesignEvent(const std::string& eventId) { eng::Analytics::DesignEvent(eventId); }

// ---------------------------------------------------------------- remote configuration

void RemoteValues::AddRemoteClient(const std::string& name,
                                   std::function<void(Defaults&)> addDefaults,
                                   std::function<void()> afterFetch) {
  for (auto& c : Clients())
    if (c.name == name) {
      c.addDefaults = std::move(addDefaults);
      c.afterFetch = std::move(afterFetch);
      return;
    }
  Clients().push_back({name, std::move(addDefaults), std::move(afterFetch)});
  if (ReadBackDone() && Clients().back().afterFetch) Clients().back().afterFetch();
}

void RemoteValues::ClearRemoteClients() {
  Clients().clear();
  ReadBackDone() = false;
}

RemoteValue RemoteValues::getRemoteValue(const std::string& key) {
  RemoteValue v = eng::RemoteConfig::GetValue(key);
  if (Sensitive(key, v.text))
    log("Getting Remote Value for Key: " + key + " Value: (" + std::to_string(v.text.size()) +
        " characters)");
  else
    log("Getting Remote Value for Key: " + key + " Value:" + v.text);
  return v;
}

void RemoteValues::log(const std::string& msg) { eng::Log::Info("RemoteConfig::" + msg); }

void RemoteValues::Start() {
  eng::Analytics::Initialize(eng::Analytics::Backend::EventLog);
  auto self = handle<RemoteValues>();
  eng::RemoteConfig::CheckAndFixDependencies([self](eng::RemoteConfig::DependencyStatus status) {
    RemoteValues* rv = self.get();
    if (!rv) return;
    if (status != eng::RemoteConfig::DependencyStatus::Available) {
      log("Could not resolve all dependencies; the built-in settings stay");
      return;
    }
    rv->iniliaze();
  });
}

void RemoteValues::iniliaze() {
  if (is_initialized) return;
  defaults.clear();
  defaults["ABTesting"] = "false";
  ads::MediationRemoteSettings::setDefaultValues(defaults);
  if (auto* h = ads::AppFlyerHandler::instance.get()) h->setDefaultValues(defaults);
  // Clients come last, so a default they assign under a key already in the map takes the place of
  // the earlier one.
  for (auto& c : Clients())
    if (c.addDefaults) c.addDefaults(defaults);
  eng::RemoteConfig::SetDefaults(defaults);
  FetchDataAsync();
  is_initialized = true;
}

void RemoteValues::FetchDataAsync() {
  log("Fetching data...");
  // The callback holds a handle and not this, since the component may be destroyed before the
  // fetch ends.
  auto self = handle<RemoteValues>();
  eng::RemoteConfig::Fetch(std::chrono::minutes(1), [self](eng::RemoteConfig::TaskEnd end) {
    if (RemoteValues* rv = self.get()) rv->FetchComplete(end);
  });
}

void RemoteValues::FetchComplete(eng::RemoteConfig::TaskEnd end) {
  using namespace eng::RemoteConfig;
  // The task's end is only logged; the last fetch status below decides what happens.
  if (end == TaskEnd::Cancelled)
    log("Fetch canceled.");
  else if (end == TaskEnd::Faulted)
    log("Fetch encountered an error.");
  else
    log("Fetch completed successfully!");
  const FetchInfo info = Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success: {
      // The values are read back once activation has completed, so that what was
      // fetched governs this launch and not only the next one.
      auto self = handle<RemoteValues>();
      // The flag passed to the callback is ignored: values are read back whatever activation
      // reports.
      Activate([self](bool) {
        if (RemoteValues* rv = self.get()) rv->ReadBack();
      });
      log("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) + ").");
      return;
    }
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        log("Fetch throttled until " + TimeText(info.throttledEndTime));
      else
        log("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending:
      log("Latest Fetch call still pending.");
      break;
  }
  // Reached after a failed or pending fetch: readers still get the defaults or the values
  // activated earlier.
  ReadBack();
}

void RemoteValues::ReadBack() {
  // Set before the clients run: one registered from inside an afterFetch is then called at once by
  // AddRemoteClient, and the loop over the copy does not call it a second time.
  ReadBackDone() = true;
  ads::MediationRemoteSettings::UpdateValuesAfterFirebsae();
  if (auto* h = ads::AppFlyerHandler::instance.get()) h->UpdateValuesAfterFirebsae();
  auto clients = Clients();  // a client may register another
  for (auto& c : clients)
    if (c.afterFetch) c.afterFetch();
}

}  // namespace svc
