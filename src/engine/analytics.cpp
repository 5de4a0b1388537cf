// Analytics SDK and event-logging service stand-ins: every delivered event becomes one
// line of events.jsonl; events sent before their back-end is initialised wait in order.
#include "platform/analytics.h"

#include <cmath>
#include <fstream>

#include "engine/internal.h"
#include "platform/application.h"
#include "platform/time.h"

namespace eng::Analytics {

namespace {

// Turns each call into a JSON event that Record stamps with the time, then writes to the log file
// or holds back until its back-end is ready. The back-end follows from the event's type, so one
// shared queue serves both, and Initialize picks out its own part. Every event is also kept in
// memory for Recent, delivered or not.
detail::AnalyticsState& A() { return detail::ServicesOf().analytics; }

Backend BackendOf(const Json& ev) {
  const std::string type = ev.value("type", "");
  return type == "event" || type == "screen" ? Backend::EventLog : Backend::Analytics;
}

// Returns a reference so that Initialize can set the flag through it.
bool& ReadyFlag(Backend b) {
  return b == Backend::EventLog ? A().eventLogReady : A().analyticsReady;
}

void Deliver(const Json& ev) {
  auto& a = A();
  if (a.eventLogPath.empty()) return;
  std::ofstream out(a.eventLogPath, std::ios::app);
  out << ev.dump() << '\n';
  // The flag limits the warning to the first failed write; later events still try the file.
  if (!out && !a.eventLogFailed) {
    a.eventLogFailed = true;
    Log::Warning("Analytics: cannot write events to " + a.eventLogPath);
  }
}

void Record(Json ev) {
  auto& a = A();
  // Rounded to milliseconds, so 12.34567 becomes 12.346. It is taken at the call, so an event that
  // waits in the queue keeps its original time.
  ev["time"] = std::round(Time::unscaledTime() * 1000.0) / 1000.0;
  if (ReadyFlag(BackendOf(ev)))
    Deliver(ev);
  else
    a.queued.push_back(ev);
  // Comes last because the move empties ev, which the delivery and the queue still need.
  a.events.push_back(std::move(ev));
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

void Initialize(Backend b) {
  bool& ready = ReadyFlag(b);
  if (ready) return;
  ready = true;
  auto& a = A();
  std::vector<Json> waiting;
  // The queue is emptied first so that events of the other back-end can go back in their old
  // order. With design, event, screen waiting, initialising the event log writes the last two and
  // leaves design queued.
  waiting.swap(a.queued);
  for (auto& ev : waiting) {
    if (BackendOf(ev) == b)
      Deliver(ev);
    else
      a.queued.push_back(std::move(ev));
  }
  Log::Info(b == Backend::EventLog ? "Analytics: event log initialised"
                                   : "Analytics: analytics initialised");
}

bool IsInitialized(Backend b) { return ReadyFlag(b); }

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

// The reference is to the live list; a later event may reallocate it, so do not hold iterators or
// element references across calls.
const std::vector<Json>& Recent() { return A().events; }

size_t QueuedCount() { return A().queued.size(); }

}  // namespace eng::Analytics
