// The ad layer's debug log: lines reach the engine log only while
// MediationRemoteSettings::pluginLogsEnabled is set, and are dropped otherwise.
//
//   ads::DebugLog::Log("AdsPlugin: ShowBannerAd()");
//   ads::DebugLog::LogFormat("{0}: Rewarded ad impression {1}", {TAG, id});
#pragma once

#include <initializer_list>
#include <string>

namespace ads {

struct DebugLog {
  static void Log(const std::string& msg);
  // Replaces {0}, {1}, ... by the arguments.
  static void LogFormat(const std::string& msg, std::initializer_list<std::string> args);
  static std::string Format(const std::string& msg, std::initializer_list<std::string> args);
};

// "True" / "False", as the ad layer writes flags in its log lines.
std::string Flag(bool b);

}  // namespace ads
