// The engine: owns the loaded scenes, runs the frame loop and hands the front end a
// draw list. One engine is current per thread; game code reaches it through the
// free functions of the other platform headers.
//
// Frame order (Engine::Frame):
//  1. Apply a pending scene load (synchronous request, or an async one allowed to activate).
//  2. Input: key states of this frame; pointer events dispatched (down, drag, up, click).
//  3. Start every component that has not started yet (by execution order).
//  4. Fixed steps: as many as the accumulated game time holds; each runs FixedUpdate,
//     then reports trigger begin/end contacts.
//  5. Update.
//  6. Timed calls due, in due-time order then scheduling order.
//  7. Routines whose wait is over (next-frame, seconds, until); then tweens advance.
//  8. LateUpdate.
//  9. End-of-frame routines.
// 10. Destruction of objects and components asked for during the frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/widgets.h"

namespace eng {

struct DrawItem {
  enum class Kind { Sprite, Text };
  Kind kind = Kind::Sprite;
  Rect rect;  // design coordinates, scale applied (a negative size mirrors)
  float rotation = 0;
  std::string sprite;  // Sprite: the sprite name ("" = plain rectangle)
  Color color;
  FillMethod fillMethod = FillMethod::None;
  float fill = 1;
  std::string text;  // Text
  int fontSize = 0;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  bool outline = false;
  Color outlineColor;
  const GameObject* object = nullptr;  // for tools; valid only until the next frame
};

struct EngineConfig {
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 8;
  float maxFrameDelta = 0.1f;  // longer frames are cut to this (real and game time)
  std::uint64_t seed = 1;
  std::string dataPath;  // empty = in-memory only (tests)
  bool development = false;
};

// What the front end provides; every hook is optional.
struct PlatformHooks {
  std::function<void(const std::string&)> openUrl;
  std::function<void()> quit;
  std::function<void(LogLevel, const std::string&)> log;
};

class Engine {
 public:
  explicit Engine(EngineConfig cfg = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool hasCurrent();

  const EngineConfig& config() const;
  void SetPrefStore(std::shared_ptr<PrefStore> store);
  PrefStore& prefs();
  void SetHooks(PlatformHooks hooks);
  void SetWallClock(std::function<std::chrono::system_clock::time_point()> clock);
  void SetDevelopment(bool dev);

  // One frame of `realDelta` seconds (see the frame order above).
  void Frame(float realDelta);
  // Runs whole frames of `step` real seconds until `seconds` have passed.
  void Advance(float seconds, float step = 1.f / 60.f);

  // Input from the front end (design coordinates), applied at the next frame.
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);
  void KeyDown(Key k);
  void KeyUp(Key k);
  // The object a pointer at p reaches: the topmost shown raycast target, or nullptr.
  GameObject* HitTest(Vec2 p) const;
  // The object that would take a click at p (the target or its first handling ancestor).
  GameObject* ClickTarget(Vec2 p) const;

  // Phone lifecycle: paused while the window is hidden or unfocused.
  void SetApplicationPaused(bool paused);

  std::vector<DrawItem> drawList() const;
  // The active scene, the object tree (name, active, text, fill, sprite) and the
  // store, as JSON text.
  std::string DumpState() const;
  // A hash of the dump: equal for runs that reached the same state.
  std::uint64_t stateHash() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
