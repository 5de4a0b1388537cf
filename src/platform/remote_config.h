// Remote configuration service: defaults, fetch, activate, typed values. Without a
// network the fetch completes at once with nothing new, so defaults stand.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng::RemoteConfig {

void SetDefaults(const std::map<std::string, std::string>& defaults);
void FetchAndActivate(std::function<void(bool changed)> done);
std::string GetString(const std::string& key);
long GetLong(const std::string& key);
bool GetBool(const std::string& key);
double GetDouble(const std::string& key);
// Tests: sets a fetched value that the next FetchAndActivate activates.
void SetFetchedForTest(const std::string& key, const std::string& value);

}  // namespace eng::RemoteConfig
