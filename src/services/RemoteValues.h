// The game's single entry point for analytics: named events, screen names,
// progression events and design events. It is also the persistent remote
// configuration driver. The static calls work with or without a live instance.
//
//   svc::RemoteValues::LogEvent("Main_Menu_Screen");
//   svc::RemoteValues::ProgressionEvent(svc::Progression::Start, "LunchMode",
//                                       svc::LevelName(3));  // "Level_3"
#pragma once

#include <string>

#include "core/Singleton.h"
#include "platform/analytics.h"

namespace svc {

using Progression = eng::Analytics::Progression;

// "Level_" + level, the second part of every level progression event.
std::string LevelName(int level);

class RemoteValues : public core::Singleton<RemoteValues> {
 public:
  RemoteValues() { is_PersistentSingleton = true; }

  // The event-logging service starts with the first scene; events sent before wait.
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
};

}  // namespace svc
