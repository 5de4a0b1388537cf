// Attribution SDK with its ad-revenue module. The stand-in answers the first request
// after a short delay on the frame loop (never inside the call) and records the
// revenue reports it accepts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng::Attribution {

enum class MediationNetwork { AdNetworkSdk, AdMediationSdk };

struct RevenueReport {
  std::string network;  // monetization network
  MediationNetwork mediation = MediationNetwork::AdNetworkSdk;
  double revenue = 0;
  std::string currency;
  std::map<std::string, std::string> parameters;  // "ad_unit", "ad_type"
};

// Request-response notification: runs with the response text after the SDK's requests.
// Returns an id for RemoveRequestResponseListener.
int AddRequestResponseListener(std::function<void(const std::string& response)> listener);
void RemoveRequestResponseListener(int id);
// Initialise with the developer key (kept out of every log), then start.
void Init(const std::string& devKey);
void Start();
bool IsInitialized();  // the SDK answered its first request
void StartAdRevenue();
// Reports one paid impression; ignored (and not recorded) before the ad-revenue
// module is started.
void LogAdRevenue(const RevenueReport& report);
const std::vector<RevenueReport>& Reports();

}  // namespace eng::Attribution
