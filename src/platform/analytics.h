// Analytics SDK (progression and design events) and event-logging service (named
// events and screen names). Without a real SDK on this machine the engine writes every
// delivered event as one JSON line to "events.jsonl" in the data folder (memory only
// when there is no data folder): {"time": seconds since launch, "type": "event" |
// "screen" | "progression" | "design", "name": ..., fields of the kind}.
//
// Each back-end delivers only once it is initialised; an event sent before that is
// queued (with the time it was sent) and delivered, in order, by the initialise call.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace eng::Analytics {

enum class Progression { Start, Complete, Fail };
enum class Backend { EventLog, Analytics };

void Initialize(Backend b);  // a second call does nothing
bool IsInitialized(Backend b);

void LogEvent(const std::string& name);       // named event (event-logging service)
void SetScreenName(const std::string& name);  // event-logging service
void ProgressionEvent(Progression status, const std::string& part1, const std::string& part2);
void DesignEvent(const std::string& eventId);
// Every event the game sent this run, oldest first, delivered or still queued.
const std::vector<Json>& Recent();
// Events waiting for their back-end's initialisation.
size_t QueuedCount();

}  // namespace eng::Analytics
