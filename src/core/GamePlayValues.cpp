/*
 * Serves the store links from one record that the first accessor call fills, and resets the shared
 * level flags.
 */
#include "core/GamePlayValues.h"

#include <mutex>

#include "core/AppLinks.h"
#include "platform/application.h"

namespace core {
namespace {

const AppLinks& Links() {
  static AppLinks links;
  static std::once_flag once;
  // The ContentError is caught inside the lambda, so call_once counts the run as done and a bad
  // file is not read again. An exception of another type would leave the flag unset, and the next
  // call would retry.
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

const std::string& GamePlayValues::PACKAGE_NAME() { return Links().packageName; }
const std::string& GamePlayValues::RATE_US_LINK() { return Links().rateUsLink; }
const std::string& GamePlayValues::MORE_APPS_URL() { return Links().moreAppsUrl; }

void GamePlayValues::ResetLevelFlags() {
  isGamePaused = false;
  islevelCompleted = false;
  isLevelFailed = false;
}

}  // namespace core
