// Attribution SDK stand-in: answers its first request a moment after Start, on the
// frame loop, and keeps the revenue reports of its ad-revenue module.
#include "platform/attribution.h"

#include "engine/internal.h"
#include "platform/application.h"

namespace eng::Attribution {

namespace {

detail::AttributionState& T() { return detail::ServicesOf().attribution; }

}  // namespace

int AddRequestResponseListener(std::function<void(const std::string&)> listener) {
  auto& t = T();
  t.responseListeners.push_back(std::move(listener));
  return static_cast<int>(t.responseListeners.size());
}

void RemoveRequestResponseListener(int id) {
  auto& list = T().responseListeners;
  if (id >= 1 && id <= static_cast<int>(list.size())) list[static_cast<size_t>(id - 1)] = nullptr;
}

// The key is a secret: it never reaches the log.
void Init(const std::string& devKey) {
  if (devKey.empty()) {
    Log::Error("Attribution: no developer key; the SDK stays off");
    return;
  }
  T().initialised = true;
}

void Start() {
  auto& t = T();
  if (!t.initialised || t.started) return;
  t.started = true;
  detail::SdkLater(t.latency, [] {
    auto& s = T();
    s.answered = true;
    auto listeners = s.responseListeners;
    for (auto& l : listeners)
      if (l) l("status: 200, request: launch");
  });
}

bool IsInitialized() { return T().answered; }

void StartAdRevenue() { T().revenueModuleStarted = T().answered; }

void LogAdRevenue(const RevenueReport& report) {
  if (!T().revenueModuleStarted) return;
  T().revenue.push_back(report);
}

const std::vector<RevenueReport>& Reports() { return T().revenue; }

}  // namespace eng::Attribution
