// A drawn person (a chef or a customer) brought to life with sprite frames: breathing
// and blinking while standing, a walk cycle facing the way they move, and a pose for
// their mood. The frames are the sprites "<look>_<pose>" (see content/sprites_people.json):
// idle, inhale, blink, happy, impatient, angry, walk1, walk2 and walk1_left, walk2_left.
//
// It drives the Image or SpriteRenderer of its own object. Walking is read from the
// object's movement (or an animator's "walk" flag), the mood from a patience bar's fill
// and the animator's "angry", "waiting" and "complete" flags; `Cheer` shows the happy
// pose for a while. Nothing here moves or scales the object.
#pragma once

#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace fe {

class PersonLook : public eng::Behaviour<PersonLook> {
 public:
  enum class Pose { Idle, Inhale, Blink, Happy, Impatient, Angry, Walk1, Walk2 };

  std::string look = "people/chef";                 // the sprite name the frames add "_<pose>" to
  eng::Handle<eng::Animator> animator;              // optional: the flags the game sets
  eng::Handle<eng::Image> patienceBar;              // optional: the mood follows its fill
  bool walkWhenMoving = true;                       // a moving object walks (off for sliding cards)
  float impatientBelow = 0.5f, angryBelow = 0.25f;  // patience fills of the moods
  float breathSeconds = 2.4f, walkFramesPerSecond = 6.f;

  // The happy pose for `seconds` (a served order), over any mood.
  void Cheer(float seconds = 1.5f);
  Pose pose() const { return pose_; }
  bool facingLeft() const { return left_; }
  // The sprite shown for a pose and facing, for tests and tools.
  std::string FrameName(Pose p, bool left) const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  Pose Choose(float dt);
  void Show(const std::string& sprite);
  eng::Vec2 last_{};
  bool seen_ = false, left_ = false;
  float clock_ = 0, cheer_ = 0, moving_ = 0;
  Pose pose_ = Pose::Idle;
};

}  // namespace fe
