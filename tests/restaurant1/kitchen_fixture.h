// A headless engine with the kitchen scene, and taps by object path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/GamePlayValues.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "restaurant1/Customers.h"
#include "restaurant1/Follower.h"
#include "restaurant1/GameManager.h"
#include "restaurant1/ItemManager.h"
#include "restaurant1/Tutorial.h"
#include "restaurant1/UINController.h"
#include "restaurant1/scenes.h"

namespace r1test {

class Kitchen : public ::testing::Test {
 protected:
  eng::Engine engine;

  void SetUp() override {
    core::GamePlayValues::ResetLevelFlags();
    eng::Time::SetTimeScale(1);
    r1::RegisterScenes();
    eng::SceneManager::Register("UILevelSelection", [] { eng::CreateObject("Map"); });
  }
  void TearDown() override { core::GamePlayValues::ResetLevelFlags(); }

  void Pref(const std::string& key, int v) { eng::PlayerPrefs::SetInt(key, v); }
  int Pref(const std::string& key) { return eng::PlayerPrefs::GetInt(key, 0); }

  // Loads the level scene for `level` and lets the loading cover go.
  void Load(int level) {
    Pref("levelNumber", level);
    if (!eng::PlayerPrefs::HasKey("unlockedLevels")) Pref("unlockedLevels", 1);
    eng::SceneManager::LoadScene("GamePlay_New");
    engine.Advance(1.2f);
  }

  eng::GameObject& At(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  bool Shown(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  // A tap through the hit test, as a player's finger: fails when something else takes it.
  void Tap(const std::string& path) {
    eng::GameObject& o = At(path);
    eng::Vec2 p = eng::ScreenPosition(o);  // where it is drawn, through the camera
    eng::GameObject* target = engine.ClickTarget(p);
    eng::GameObject* hit = engine.HitTest(p);
    ASSERT_EQ(target, &o) << "tap on " << path << " reaches "
                          << (target ? target->path() : std::string("nothing")) << " hit "
                          << (hit ? hit->path() : std::string("nothing"));
    engine.PointerDown(p);
    engine.PointerUp(p);
    engine.Frame(1.f / 60);
  }

  r1::Follower& Chef() { return *eng::FindByPath("Kitchen/Chef")->GetComponent<r1::Follower>(); }
  r1::GameManager& Session() { return *r1::GameManager::Instance; }
  r1::ItemManager& Station(const std::string& name) {
    return *At("Kitchen/Stations/" + name).GetComponent<r1::ItemManager>();
  }
  // Taps a station and waits until the chef has arrived and acted.
  void Visit(const std::string& station, float maxSeconds = 10.f) {
    Tap("Kitchen/Stations/" + station);
    for (float t = 0; t < maxSeconds && Chef().IsWalking; t += 0.1f) engine.Advance(0.1f);
    ASSERT_FALSE(Chef().IsWalking) << "the chef never reached " << station;
  }
  // Waits until the station's item name contains `part`.
  void WaitFor(const std::string& station, const std::string& part, float maxSeconds = 40.f) {
    for (float t = 0; t < maxSeconds; t += 0.1f) {
      if (Station(station).pickableName.find(part) != std::string::npos) return;
      engine.Advance(0.1f);
    }
    FAIL() << station << " never held \"" << part << "\" (has \"" << Station(station).pickableName
           << "\")";
  }
  // The first customer standing at the counter.
  r1::CustomerProperties* Waiting() {
    for (auto& h : Session().Queue)
      if (h) return h.get();
    return nullptr;
  }
  void WaitForCustomer(float maxSeconds = 30.f) {
    for (float t = 0; t < maxSeconds && !Waiting(); t += 0.1f) engine.Advance(0.1f);
    ASSERT_NE(Waiting(), nullptr) << "no customer reached the counter";
  }
};

}  // namespace r1test

namespace r1test {

// Every dish already introduced, so no tutorial runs and levels start normally.
inline void IntroduceAllDishes() {
  for (const char* d : {"Fish", "Samoosa", "Paratha", "Chicken", "Shami", "Saag", "Biryani",
                        "PaneerButter", "Patato", "Gajar", "Coniflower", "GajarHalwa"})
    eng::PlayerPrefs::SetInt(d, 1);
}

}  // namespace r1test

namespace r1test {

// Gives a waiting customer a fixed order of one, two or three recipe indices.
inline void Order(r1::CustomerProperties& c, std::vector<int> recipes) {
  c.CustomerType = static_cast<int>(recipes.size());
  if (recipes.size() == 1) c.SetCurtomer(recipes[0]);
  if (recipes.size() == 2) c.SetCurtomer(recipes[0], recipes[1]);
  if (recipes.size() == 3) c.SetCurtomer(recipes[0], recipes[1], recipes[2]);
  if (eng::GameObject* bubble = c.ReqBar.get())
    for (size_t k = 0; k < r1::CustomerProperties::kOrderFrames; ++k)
      bubble->GetChild(k)->SetActive(static_cast<int>(k) == c.CustomerType - 1);
}

}  // namespace r1test
