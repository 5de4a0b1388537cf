// Small value types shared by every platform interface.
#pragma once

#include <cmath>
#include <string>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0.f) return to;
    return from + d * (maxStep / len);
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // "#rrggbb" or "#rrggbbaa"; anything else reads as white.
  static Color FromHex(const std::string& hex);
  // Whether `hex` is "#rrggbb" or "#rrggbbaa" (FromHex reads anything else as white).
  static bool IsHex(const std::string& hex);
};

// Axis-aligned rectangle in design coordinates: centre and size, y grows upwards.
struct Rect {
  Vec2 center;
  Vec2 size;
  bool Contains(Vec2 p) const {
    return std::fabs(p.x - center.x) <= std::fabs(size.x) * 0.5f &&
           std::fabs(p.y - center.y) <= std::fabs(size.y) * 0.5f;
  }
};

// The design resolution every scene is laid out in; the front end letterboxes it.
inline constexpr float kDesignWidth = 1280.f;
inline constexpr float kDesignHeight = 720.f;

}  // namespace eng
