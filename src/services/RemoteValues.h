// The game's single entry point for analytics: named events, screen names,
// progression events and design events. It is also the persistent remote
// configuration driver: when its object starts it checks the service, registers the
// defaults of every remote client, fetches (one-minute cache), activates, and after
// activation lets every client read its values back. The static calls work with or
// without a live instance.
//
//   svc::RemoteValues::LogEvent("Main_Menu_Screen");
//   svc::RemoteValues::ProgressionEvent(svc::Progression::Start, "LunchMode",
//                                       svc::LevelName(3));  // "Level_3"
//   svc::RemoteValues::AddRemoteClient("attribution", AddMyDefaults, ReadMyValues);
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "platform/analytics.h"
#include "platform/remote_config.h"

namespace svc {

using Progression = eng::Analytics::Progression;
using RemoteValue = eng::RemoteConfig::Value;

// "Level_" + level, the second part of every level progression event.
std::string LevelName(int level);

class RemoteValues : public core::Singleton<RemoteValues> {
 public:
  RemoteValues() { is_PersistentSingleton = true; }

  // With the first scene: the event-logging service starts (events sent before wait),
  // and the remote configuration cycle.
  void Start() override;

  // A named event on the event-logging service, then a design event of the same id.
  static void LogEvent(const std::string& info);
  // A named event on the event-logging service only.
  static void SetScreenName(const std::string& screenName);
  // Analytics SDK: level start / complete / fail ("LunchMode" or "BreakFastMode",
  // "Level_" + level).
  static void ProgressionEvent(Progression status, const std::string& firstProgression,
                               const std::string& secondProgression);
  // Analytics SDK only.
  static void DesignEvent(const std::string& eventId);

  // ---- remote configuration
  using Defaults = std::map<std::string, std::string>;
  // A reader of remote values: `addDefaults` adds its keys before the first fetch,
  // `afterFetch` reads them back after each fetch. A client of the same name is replaced.
  static void AddRemoteClient(const std::string& name, std::function<void(Defaults&)> addDefaults,
                              std::function<void()> afterFetch);
  static void ClearRemoteClients();  // tests
  // The service's value; logs the key and the value (documents and ids by length only).
  static RemoteValue getRemoteValue(const std::string& key);
  // "RemoteConfig::" + msg to the engine log, always.
  static void log(const std::string& msg);

  bool is_initialized = false;
  Defaults defaults;

  void iniliaze();
  void FetchDataAsync();

 private:
  void FetchComplete(eng::RemoteConfig::TaskEnd end);
  void ReadBack();
};

}  // namespace svc
