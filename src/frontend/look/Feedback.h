// Short effects that answer what the player did: "+N" rising from a served customer,
// a heart popping over their head, a shake for a wrong tap. Each makes its own objects
// under the parent given and removes them when done; all run on game time.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace fe {

// A caption ("+12") that rises 70 px from `at` (the parent's local space) and fades.
void RiseText(eng::GameObject& parent, eng::Vec2 at, const std::string& text,
              eng::Color color = eng::Color::FromHex("#ffd54f"), int fontSize = 34);
// A sprite (a heart, a smile) that pops in at `at`, floats up a little and fades.
void PopIcon(eng::GameObject& parent, eng::Vec2 at, const std::string& sprite,
             eng::Vec2 size = {48, 48});
// A quick side-to-side shake of `target` that ends where it started.
void Shake(eng::GameObject& target, float pixels = 8.f, float seconds = 0.3f);

// Puffs of smoke rise from burnt food while it stays burnt.
class SmokeWhenBurnt : public eng::Behaviour<SmokeWhenBurnt> {
 public:
  std::function<bool()> burning;  // by default: the object's image shows burnt food
  std::string sprite = "fx/smoke";
  float every = 0.45f;  // seconds between puffs
  eng::Vec2 from{0, 16};
  void Update() override;
  int puffs() const { return puffs_; }

 private:
  float wait_ = 0;
  int puffs_ = 0;
};

}  // namespace fe
