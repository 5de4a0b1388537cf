#include "services/RemoteValues.h"

namespace svc {

std::string LevelName(int level) { return "Level_" + std::to_string(level); }

void RemoteValues::Start() { eng::Analytics::Initialize(eng::Analytics::Backend::EventLog); }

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

}  // namespace svc
