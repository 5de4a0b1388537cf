// Timed routines as C++20 coroutines:
//
//   eng::Routine Blink() {
//     co_await eng::WaitForSeconds(0.5f);      // game seconds (frozen at game speed 0)
//     co_await eng::WaitForSecondsRealtime(1);  // real seconds
//     co_await eng::NextFrame();
//     co_await eng::EndOfFrame();
//     co_await OtherRoutine();                   // runs a nested routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first wait when started.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

using RoutineId = std::uint64_t;

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};

class Routine {
 public:
  enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;     // due time for the seconds waits, set by the scheduler
    long armedFrame = 0;  // the frame the wait began in
    float seconds = 0;
    std::function<bool()> condition;
    std::coroutine_handle<promise_type>
        child;  // nested routine being awaited (owned by childRoutine)
    std::unique_ptr<Routine> childRoutine;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitForSeconds w) {
      wait = WaitKind::GameSeconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      wait = WaitKind::RealSeconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = WaitKind::NextFrame;
      return {};
    }
    std::suspend_always await_transform(EndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
    std::suspend_always await_transform(Routine r);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  std::coroutine_handle<promise_type> handle() const { return h_; }

 private:
  std::coroutine_handle<promise_type> h_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine r) {
  wait = WaitKind::Child;
  child = r.handle();
  childRoutine = std::make_unique<Routine>(std::move(r));
  return {};
}

}  // namespace eng
