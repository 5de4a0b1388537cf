// Remote configuration service: dependency check, defaults, fetch with a cache
// expiration, fetch status, activation and typed values. Every completion arrives on the
// frame loop, never inside the call.
//
// The build carries a stand-in whose "server" is remote_config.json in the data folder:
//   {"values": {"vep_OpenAdOnLaunchWaitTimeKey": 6, "vep_AdsType": {...}},
//    "latencySeconds": 0.5,     // of the fetch, and of activation
//    "result": "success",       // success | cancelled | faulted | error | throttled | pending
//    "dependencies": "available"}
// No file: the fetch faults as without a network, and only defaults are read.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "platform/json.h"

namespace eng::RemoteConfig {

enum class DependencyStatus { Available, Unavailable };
enum class TaskEnd { Completed, Cancelled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point fetchTime{}, throttledEndTime{};
};

// A value as the service holds it, readable in each type (unreadable numbers read 0).
struct Value {
  std::string text;
  bool BooleanValue() const;
  double DoubleValue() const;
  long LongValue() const;
  const std::string& StringValue() const { return text; }
};

void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
void SetDefaults(const std::map<std::string, std::string>& defaults,
                 std::function<void()> done = {});
// Fetches unless the last successful fetch is younger than `cacheExpiration`.
void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskEnd)> done);
FetchInfo Info();
// Makes the last fetched values the active ones; `changed` tells whether any differed.
void Activate(std::function<void(bool changed)> done = {});
// The active value, else the default, else "".
Value GetValue(const std::string& key);

// Tests: replaces the server document (the data folder's file is then not read).
void SetServerForTest(const Json& doc);

}  // namespace eng::RemoteConfig
