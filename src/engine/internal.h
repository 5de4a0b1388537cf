// Engine-internal systems: the frame loop (engine.cpp) owns one of each per engine
// and calls them at their place in the frame order. Nothing outside src/engine
// includes this header.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/audio.h"
#include "platform/consent.h"
#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/remote_config.h"
#include "platform/tween.h"

namespace eng::detail {

// Running tweens (tween.cpp).
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  // Step 7 of the frame: advance by game and real time; completions run here.
  void Advance(float gameDelta, float realDelta);
  int activeCount() const;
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

// A callback of an SDK stand-in, delivered on the frame loop (SdkLater).
struct SdkCall {
  double due = 0;  // real time
  std::uint64_t seq = 0;
  std::function<void()> fn;
};

// Analytics SDK and event-logging service (analytics.cpp).
struct AnalyticsState {
  std::vector<Json> events;     // every event the game sent this run
  std::string eventLogPath;     // "" = memory only
  bool eventLogFailed = false;  // the event file could not be written (logged once)
  bool analyticsReady = false, eventLogReady = false;
  std::vector<Json> queued;  // sent before their back-end was initialised
};

// Attribution SDK (attribution.cpp).
struct AttributionState {
  bool initialised = false;  // Init called with a key
  bool started = false;
  bool answered = false;  // the first request was answered
  bool revenueModuleStarted = false;
  std::vector<std::function<void(const std::string&)>> responseListeners;
  std::vector<Attribution::RevenueReport> revenue;
  float latency = 0.3f;
};

// Consent component of the ad SDK (consent.cpp).
struct ConsentState {
  Consent::Script script;
  Consent::Status status = Consent::Status::Unknown;
  bool adEventsOnMainThread = false;
  bool formLoaded = false;
  int infoRequests = 0, formsShown = 0;
  Handle<GameObject> form;  // the form on screen, while it is shown
  std::function<void(const std::string&)> formClosed;
};

// Service stand-ins (services.cpp and its neighbours): audio backend, analytics log,
// ads, remote values, attribution, consent.
struct Services {
  std::shared_ptr<AudioBackend> audio;
  AnalyticsState analytics;
  AttributionState attribution;
  ConsentState consent;
  std::vector<SdkCall> sdkCalls;
  std::uint64_t sdkSeq = 0;
  std::string lastToast;
  // The Android stand-in: packages that count as installed, and a failure its package
  // query throws ("" = none).
  std::set<std::string> installedApps;
  std::string packageQueryFailure;
  // The simulated ad SDKs (ad_sim.cpp, ad_network.cpp, ad_mediation.cpp).
  std::shared_ptr<struct AdSimState> adSim;
  // Remote configuration (remote_config.cpp).
  std::map<std::string, std::string> remoteDefaults, remoteActive, remoteFetched;
  bool remoteFetchedReady = false;
  Json remoteServer;
  bool remoteServerRead = false;
  double remoteLastSuccess = -1;  // real time of the last successful fetch
  RemoteConfig::FetchInfo remoteInfo;
};

// Runs `fn` on the frame loop `realSeconds` from now (frame step 6, after the timed
// calls; never inside the call that asks). SDK stand-ins deliver their callbacks so.
void SdkLater(float realSeconds, std::function<void()> fn);
// Step 6: the SDK callbacks that are due, in due-time then request order.
void RunSdkCalls();

TweenSystem& Tweens();
Services& ServicesOf();
std::vector<GameObject*> AllRootsOf(Engine& e);
// The enabled colliders of shown objects, in tree order (from the engine's kept lists).
void ShownColliders(std::vector<Collider2D*>& c2, std::vector<Collider3D*>& c3);

}  // namespace eng::detail
