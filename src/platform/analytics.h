// Analytics SDK and event-logging service. Without a real SDK on this machine the
// engine writes every event as one JSON line to "events.jsonl" in the data folder
// (memory only when there is no data folder) and keeps the recent ones for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace eng::Analytics {

enum class Progression { Start, Complete, Fail };

void LogEvent(const std::string& name);  // named event
void SetScreenName(const std::string& name);
void ProgressionEvent(Progression status, const std::string& part1, const std::string& part2);
void DesignEvent(const std::string& eventId);
const std::vector<Json>& Recent();  // every event of this run, oldest first

}  // namespace eng::Analytics
