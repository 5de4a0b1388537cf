#include "core/GamePlayValues.h"

#include <cctype>
#include <mutex>

#include "platform/application.h"

namespace core {
namespace {

// Percent-encodes a query value: everything but the unreserved characters.
std::string EncodeQueryValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool IsHostName(const std::string& host) {
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (unsigned char c : host)
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  return true;
}

const AppLinks& Links() {
  static AppLinks links;
  static std::once_flag once;
  std::call_once(once, [] {
    try {
      eng::Json j = eng::LoadContentJson("app_config.json");
      links = BuildAppLinks(eng::JsonReader(j, "content/app_config.json"));
    } catch (const eng::ContentError& e) {
      eng::Log::Error(e.what());
    }
  });
  return links;
}

}  // namespace

AppLinks BuildAppLinks(const eng::JsonReader& reader) {
  std::string host = reader.String("store_host");
  std::string appId = reader.String("application_id");
  std::string developerId = reader.String("developer_id");
  if (!IsHostName(host))
    reader.Fail("store_host", "must be a host name (letters, digits, . and -)");
  if (appId.empty()) reader.Fail("application_id", "must not be empty");
  if (developerId.empty()) reader.Fail("developer_id", "must not be empty");

  AppLinks links;
  links.packageName = appId;
  links.rateUsLink =
      "https://" + host + "/store/apps/details?id=" + EncodeQueryValue(appId) + "&hl=en";
  links.moreAppsUrl = "https://" + host + "/store/apps/dev?id=" + EncodeQueryValue(developerId);
  return links;
}

const std::string& GamePlayValues::PACKAGE_NAME() { return Links().packageName; }
const std::string& GamePlayValues::RATE_US_LINK() { return Links().rateUsLink; }
const std::string& GamePlayValues::MORE_APPS_URL() { return Links().moreAppsUrl; }

void GamePlayValues::ResetLevelFlags() {
  isGamePaused = false;
  islevelCompleted = false;
  isLevelFailed = false;
}

}  // namespace core
