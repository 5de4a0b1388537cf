// The store links of the game, built from the configuration record.
#pragma once

#include <string>

#include "platform/json.h"

namespace core {

struct AppLinks {
  std::string packageName;  // the game's application id
  std::string rateUsLink;   // the store's app-details page of the game
  std::string moreAppsUrl;  // the store's developer page of the maker
};

// Every byte but unreserved ones (ASCII letters, digits, - . _ ~) as %XX: a query value.
std::string PercentEncode(const std::string& text);

// Builds the links from the configuration record (fields "store_host",
// "application_id", "developer_id"); throws eng::ContentError naming `reader.where()`
// and the field when a value is missing or unusable. Query values are percent-encoded.
AppLinks BuildAppLinks(const eng::JsonReader& reader);

}  // namespace core
