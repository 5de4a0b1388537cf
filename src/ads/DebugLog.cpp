/*
 * Passes the ad layer's log lines to the engine log or drops them, by one remote switch, and fills
 * their numbered placeholders.
 */
#include "ads/DebugLog.h"

#include <vector>

#include "ads/RemoteSettings.h"
#include "platform/application.h"

namespace ads {

void DebugLog::Log(const std::string& msg) {
  if (MediationRemoteSettings::pluginLogsEnabled) eng::Log::Info(msg);
}

void DebugLog::LogFormat(const std::string& msg, std::initializer_list<std::string> args) {
  if (MediationRemoteSettings::pluginLogsEnabled) eng::Log::Info(Format(msg, args));
}

std::string DebugLog::Format(const std::string& msg, std::initializer_list<std::string> args) {
  std::vector<std::string> a(args);
  std::string out;
  for (size_t i = 0; i < msg.size(); ++i) {
    if (msg[i] == '{') {
      size_t close = msg.find('}', i);
      // With the one argument "A", "{0} {5} {}" gives "A {5} {}": what cannot be filled stays as
      // written. Inserted text is not scanned again, since the loop goes on after the closing
      // brace.
      if (close != std::string::npos && close > i + 1) {
        const std::string n = msg.substr(i + 1, close - i - 1);
        if (n.find_first_not_of("0123456789") == std::string::npos) {
          size_t k = std::stoul(n);
          if (k < a.size()) {
            out += a[k];
            i = close;
            continue;
          }
        }
      }
    }
    out += msg[i];
  }
  return out;
}

std::string Flag(bool b) { return b ? "True" : "False"; }

}  // namespace ads
