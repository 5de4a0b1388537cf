// Attribution SDK with its ad-revenue module; the stand-in records the reports.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng::Attribution {

struct RevenueReport {
  std::string network;
  double revenue = 0;
  std::string currency;
  std::map<std::string, std::string> parameters;  // "ad_unit", "ad_type"
};

void Start(const std::string& devKey, const std::string& appId);
void LogAdRevenue(const RevenueReport& report);
const std::vector<RevenueReport>& Reports();

}  // namespace eng::Attribution
