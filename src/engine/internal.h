// Engine-internal systems: the frame loop (engine.cpp) owns one of each per engine
// and calls them at their place in the frame order. Nothing outside src/engine
// includes this header.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace eng::detail {

// Running tweens (tween.cpp).
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  // Step 7 of the frame: advance by game and real time; completions run here.
  void Advance(float gameDelta, float realDelta);
  int ActiveCount() const;
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Trigger contacts (physics.cpp).
class PhysicsSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem();
  // After each fixed step: compare overlapping collider pairs with the last step and
  // report begin/end once per pair to every component of both objects.
  void AfterFixedStep();
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Service stand-ins (services.cpp): audio backend, analytics log, ads, remote values.
struct Services {
  std::shared_ptr<AudioBackend> audio;
  std::vector<Json> events;
  std::string eventLogPath;  // "" = memory only
  std::vector<Attribution::RevenueReport> revenue;
  std::string lastToast;
  // Stand-in state of the SDK services (services.cpp).
  std::map<int, std::deque<bool>> testAds;  // per ad format: the ready ads' watched flags
  std::map<std::string, std::string> remoteDefaults, remoteActive, remoteFetched;
  bool attributionStarted = false;
  bool eventLogFailed = false;  // the event file could not be written (logged once)
};

TweenSystem& Tweens();
PhysicsSystem& Physics();
Services& ServicesOf();
std::vector<GameObject*> AllRootsOf(Engine& e);

}  // namespace eng::detail
