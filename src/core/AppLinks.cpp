/*
 * Reads the store host and the two ids from the configuration record, checks them, and joins them
 * into the link strings. The host enters the links as written, so it must pass a character check,
 * while the ids pass through PercentEncode.
 */
#include "core/AppLinks.h"

#include <cctype>

namespace core {
namespace {

bool IsHostName(const std::string& host) {
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  // Takes each byte as unsigned because std::isalnum is undefined for negative char values. A port
  // or path is refused too: "a.b:80" fails at the colon.
  for (unsigned char c : host)
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  return true;
}

}  // namespace

std::string PercentEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: a space, 0x20, gives 2 and 0, so "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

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
      "https://" + host + "/store/apps/details?id=" + PercentEncode(appId) + "&hl=en";
  links.moreAppsUrl = "https://" + host + "/store/apps/dev?id=" + PercentEncode(developerId);
  return links;
}

}  // namespace core
