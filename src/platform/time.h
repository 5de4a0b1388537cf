// The time model. Game time advances by real frame time × the process-wide game
// speed; at speed 0 level clocks, timed calls, game-second waits, tweens that do
// not ignore game speed and physics steps all freeze, while frame updates still run.
// Real time is never scaled. The wall clock (calendar time) is injectable for tests.
#pragma once

#include <chrono>
#include <functional>

namespace eng::Time {

float deltaTime();               // game seconds of this frame
float unscaledDeltaTime();       // real seconds of this frame
double time();                   // game seconds since the engine started
double unscaledTime();           // real seconds since the engine started
float timeScale();               // game speed
void SetTimeScale(float speed);  // negative values are treated as 0
float fixedDeltaTime();          // the fixed physics step, in game seconds
long frameCount();

}  // namespace eng::Time

namespace eng::WallClock {

using TimePoint = std::chrono::system_clock::time_point;
TimePoint now();
// Replaces the clock (tests); an empty function restores the system clock.
void Set(std::function<TimePoint()> clock);

}  // namespace eng::WallClock
