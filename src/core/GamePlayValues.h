// The shared flags of a Restaurant 1 level (paused, completed, failed) and the
// store links the rate prompt and the more-games buttons open.
#pragma once

#include <string>

namespace core {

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
