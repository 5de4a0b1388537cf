// Short effects that answer what the player did: "+N" rising from a served customer,
// a heart popping over their head, a shake for a wrong tap, smoke over burnt food. Each
// makes its own objects under the parent given and removes them when done; all run on
// game time. Their sizes, distances and timings are content/effects.json "feedback".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/object.h"
#include "platform/types.h"

namespace fe {

// How the effects look and move (content/effects.json "feedback").
struct FeedbackLook {
  // How long an effect's object lives, how far it moves and when it fades out.
  struct Motion {
    float rise = 0, seconds = 0, fadeAfter = 0, fadeSeconds = 0, life = 0;
  };
  struct Rise {
    eng::Color color, outline;
    int fontSize = 0;
    float width = 0;
    Motion motion;
  } rise;
  struct Pop {
    eng::Vec2 size;
    float startScale = 0, popSeconds = 0;
    Motion motion;
  } pop;
  struct Shaking {
    float pixels = 0, seconds = 0;
    int swings = 0;
  } shake;
  struct Smoke {
    std::string sprite;
    float every = 0;
    eng::Vec2 from;
    float size = 0, startScale = 0, endScale = 0;
    std::vector<float> sides;  // each puff's step to the side, in turn
    Motion motion;
  } smoke;
};
// Parses and checks the document; throws eng::ContentError naming file and field.
FeedbackLook ParseFeedbackLook(const eng::Json& effects);
const FeedbackLook& FeedbackData();  // content/effects.json, read once

// A caption ("+12") that rises from `at` (the parent's local space) and fades.
void RiseText(eng::GameObject& parent, eng::Vec2 at, const std::string& text);
// A sprite (a heart, a smile) that pops in at `at`, floats up a little and fades.
void PopIcon(eng::GameObject& parent, eng::Vec2 at, const std::string& sprite);
// A quick side-to-side shake of `target` that ends where it started; `pixels` replaces
// the usual swing.
void Shake(eng::GameObject& target, std::optional<float> pixels = std::nullopt);

// Puffs of smoke rise from burnt food while it stays burnt.
class SmokeWhenBurnt : public eng::Behaviour<SmokeWhenBurnt> {
 public:
  std::function<bool()> burning;  // by default: the object's image shows burnt food
  std::string sprite = FeedbackData().smoke.sprite;
  float every = FeedbackData().smoke.every;  // seconds between puffs
  eng::Vec2 from = FeedbackData().smoke.from;
  void Update() override;
  int puffs() const { return puffs_; }

 private:
  float wait_ = 0;
  int puffs_ = 0;
};

}  // namespace fe
