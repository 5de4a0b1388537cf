// An engine with the main menu, reached with the first-run defaults written as the
// launch road writes them, and helpers to tap objects by path.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "ads_test_support.h"
#include "core/PlayerRecord.h"
#include "frontend/scenes.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace menutest {

inline constexpr float kFrame = 1.f / 60;

inline eng::WallClock::TimePoint Local(int year, int month, int day, int hour) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    engine.SetWallClock([this] { return now; });
    ads::MediationSettings::Reset();
    ads::MediationRemoteSettings::ResetLiveValues();
    ads_test::QuickAds();
  }

  // Registers the menu, writes the first-run defaults and runs until the menu has set
  // itself up.
  void Launch() {
    fe::RegisterMenuScene();
    core::WriteFirstRunDefaults();
    eng::SceneManager::LoadScene("UIMainMenu");
    engine.Frame(kFrame);
  }

  static eng::GameObject& Obj(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    static eng::GameObject none("none");
    return o ? *o : none;
  }
  static bool Active(const std::string& path) { return Obj(path).activeInHierarchy(); }
  static std::string TextOf(const std::string& path) {
    auto* t = Obj(path).GetComponent<eng::Text>();
    return t ? t->text : "<no text>";
  }
  static float ScaleOf(const std::string& path) { return Obj(path).transform.localScale.x; }
  static int Pref(const std::string& key) { return eng::PlayerPrefs::GetInt(key, -999); }

  // Taps the object's centre as a pointer would; fails when something else takes it.
  void Tap(const std::string& path) {
    eng::GameObject& o = Obj(path);
    const eng::Vec2 p = o.worldRect().center;
    eng::GameObject* target = engine.ClickTarget(p);
    ASSERT_EQ(target, &o) << "tap on " << path << " reaches "
                          << (target ? target->path() : std::string("nothing"));
    engine.PointerDown(p);
    engine.PointerUp(p);
    engine.Frame(kFrame);
  }

  eng::Engine engine;
  eng::WallClock::TimePoint now = Local(2026, 5, 4, 10);
};

}  // namespace menutest
