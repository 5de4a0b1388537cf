// Process-wide values of a Restaurant 1 level and the store links.
#pragma once

#include <string>

#include "platform/json.h"

namespace core {

struct AppLinks {
  std::string packageName;  // the game's application id
  std::string rateUsLink;   // the store's app-details page of the game
  std::string moreAppsUrl;  // the store's developer page of the maker
};

// Builds the links from the configuration record (fields "store_host",
// "application_id", "developer_id"); throws eng::ContentError naming `reader.where()`
// and the field when a value is missing or unusable. Query values are percent-encoded.
AppLinks BuildAppLinks(const eng::JsonReader& reader);

class GamePlayValues {
 public:
  // Level flags, false at program start. The customer generator raises
  // islevelCompleted / isLevelFailed; the HUD reacts once and clears all three when
  // the level is restarted, left or continued.
  static inline bool isGamePaused = false;
  static inline bool islevelCompleted = false;
  static inline bool isLevelFailed = false;

  // Read from content/app_config.json on first use. A missing or invalid file is
  // logged once and leaves the links empty.
  static const std::string& PACKAGE_NAME();
  static const std::string& RATE_US_LINK();
  static const std::string& MORE_APPS_URL();

  // Clears the three level flags.
  static void ResetLevelFlags();
};

}  // namespace core
