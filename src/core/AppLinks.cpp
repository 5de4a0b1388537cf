#include "core/AppLinks.h"

#include <cctype>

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

}  // namespace core
