// Values and callbacks that the ad layer hands to game code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ads {

// Paid amount of an ad-network impression.
struct AdValue {
  std::int64_t valueMicros = 0;  // micro-units of the currency
  std::string currencyCode;
  int precision = 0;
};

// The amount in currency units, in floating point: 12,345 micros are 0.012345.
inline double RevenueOf(const AdValue& v) {
  return static_cast<double>(v.valueMicros) / 1'000'000.0;
}

// Impression record of the mediation side.
struct MaxAdInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;
  double revenue = 0;  // USD
};

// Reward of a rewarded ad.
struct Reward {
  std::string type;
  double amount = 0;
};

using RewardedCloseAction = std::function<void(const std::string& unitId, bool rewarded)>;
using RewardedInterCloseAction = std::function<void(
    const std::string& unitId, const std::optional<Reward>& reward, bool rewarded)>;
using CloseAction = std::function<void(const std::string&)>;

// Runs a callback that is meant to run once: it is dropped before it runs, so one that
// stores a new callback keeps it.
inline void RunOnce(std::function<void()>& callback) {
  if (auto fn = std::exchange(callback, nullptr)) fn();
}

}  // namespace ads
