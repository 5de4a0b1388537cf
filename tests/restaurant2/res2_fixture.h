// A tap kitchen in its own engine: scenes registered, the store empty, taps by path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Keys.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "restaurant2/Boosters.h"
#include "restaurant2/CardManager.h"
#include "restaurant2/Customers.h"
#include "restaurant2/GameConstants.h"
#include "restaurant2/GameplayManager.h"
#include "restaurant2/Kitchen.h"
#include "restaurant2/LevelMap.h"
#include "restaurant2/Tutorial.h"
#include "restaurant2/Upgrades.h"
#include "restaurant2/scenes.h"

namespace r2test {

inline constexpr float kFrame = 1.f / 60.f;

struct Res2 {
  eng::Engine engine;

  Res2() { r2::RegisterScenes(); }

  // Opens the level scene for `level` with `stars` already won.
  void Level(int level, int stars = 0) {
    core::Keys::CurrentLevel.Set(level);
    eng::PlayerPrefs::SetInt(core::Keys::Res2Star(level), stars);
    if (core::Keys::unlockRes2Level.Get() < level) core::Keys::unlockRes2Level.Set(level);
    eng::SceneManager::LoadScene("GamePlay_Res2");
    engine.Frame(kFrame);
  }
  // Opens the map and waits until its parts have popped in.
  void Map() {
    eng::SceneManager::LoadScene("LevelSectionRes2");
    engine.Frame(kFrame);
    Run(1.2f);
  }

  eng::GameObject& At(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  // A tap on the object's centre, as a player makes it.
  bool Tap(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    if (!o || !o->activeInHierarchy()) return false;
    eng::Vec2 c = o->worldRect().center;
    engine.PointerDown(c);
    engine.PointerUp(c);
    engine.Frame(kFrame);
    return true;
  }
  void Run(float seconds) { engine.Advance(seconds, kFrame); }

  r2::GameplayManager& gm() { return *r2::GameplayManager::instance; }
  r2::CardManager& cards() { return *r2::CardManager::instance; }
  template <class T>
  T& Comp(const std::string& path) {
    T* t = At(path).GetComponent<T>();
    if (!t) ADD_FAILURE() << "no component on " << path;
    return *t;
  }
  std::string TextAt(const std::string& path) { return Comp<eng::Text>(path).text; }
  bool Shown(const std::string& path) {
    eng::GameObject* o = eng::FindByPath(path);
    return o && o->activeInHierarchy();
  }
};

}  // namespace r2test
