// A run of the game at the fixed frame step: every input and scripted change goes
// through the session, which applies it to the engine and, when recording, writes
// it down with its frame number. Replays feed the recorded events back the same way.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/recording.h"
#include "app/runner/script.h"
#include "platform/application.h"
#include "platform/engine.h"

namespace app {

// Every frame of the game is this long, in the window and headless alike.
inline constexpr float kFrameStep = 1.f / 60.f;

// What the display side offers a run; headless runs without screenshots have none.
class Frontend {
 public:
  virtual ~Frontend() = default;
  // Draws the current frame and writes it as a PNG; false with a reason on failure.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
  // Called after every frame (a window draws it and reads its events).
  virtual void AfterFrame() {}
  // True once the user closed the window.
  virtual bool Closed() const { return false; }
};

class Session {
 public:
  explicit Session(eng::Engine& engine);
  eng::Engine& engine() { return engine_; }
  long frame() const { return frame_; }

  // The calendar clock of the game advances with the frames from `start`, so that a
  // replay sees the same dates as the run it was recorded from.
  void UseFrameClock(std::chrono::system_clock::time_point start);
  std::chrono::system_clock::time_point clockStart() const { return clockStart_; }

  // Recording: from now on every event is written down.
  void StartRecording(Recording header);
  bool recording() const { return recording_; }
  const Recording& recorded() const { return rec_; }
  // Replay: these events are applied before their frames.
  void SetReplay(std::vector<InputEvent> events);

  void PointerDown(eng::Vec2 p);
  void PointerMove(eng::Vec2 p);
  void PointerUp(eng::Vec2 p);
  void KeyDown(eng::Key k);
  void KeyUp(eng::Key k);
  void SetPref(const std::string& key, eng::PrefValue v);
  void DeletePref(const std::string& key);
  void Seed(std::uint64_t seed);
  void LoadScene(const std::string& name);
  void SetPaused(bool paused);
  void Apply(const InputEvent& e);  // applies and records

  // One frame of kFrameStep.
  void Frame();
  void Frames(long n);

  Frontend* frontend = nullptr;

 private:
  void Record(const InputEvent& e);
  eng::Engine& engine_;
  long frame_ = 0;
  bool recording_ = false;
  Recording rec_;
  std::vector<InputEvent> replay_;
  size_t replayNext_ = 0;
  std::chrono::system_clock::time_point clockStart_{};
};

// The state hash as printed at the end of recorded and replayed runs.
std::string HashText(std::uint64_t hash);

// Why a tap on `obj` at its centre would not reach it, or "" when it would; `point`
// receives the centre.
std::string TapProblem(eng::Engine& engine, eng::GameObject* obj, const std::string& path,
                       eng::Vec2& point);

// Runs a parsed script: 0 when every expectation holds, 1 at the first failure (the
// message names the file, line, expected and actual value).
int RunScript(Session& session, const Script& script, std::ostream& out, std::ostream& err);

// The store's value of `key`, as text ("absent" when missing).
std::string PrefText(const std::string& key);

}  // namespace app
