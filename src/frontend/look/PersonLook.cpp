#include "frontend/look/PersonLook.h"

#include <cmath>
#include <functional>

#include "platform/time.h"

namespace fe {

namespace {

// The frame names, in the order of PersonLook::Pose.
constexpr const char* kSuffix[] = {"idle",      "inhale", "blink", "happy",
                                   "impatient", "angry",  "walk1", "walk2"};

const char* Suffix(PersonLook::Pose p) { return kSuffix[static_cast<int>(p)]; }

}  // namespace

std::string PersonLook::FrameName(Pose p, bool left) const {
  bool walking = p == Pose::Walk1 || p == Pose::Walk2;
  return look + "_" + Suffix(p) + (walking && left ? "_left" : "");
}

void PersonLook::Cheer(float seconds) { cheer_ = std::max(cheer_, seconds); }

void PersonLook::OnEnable() {
  seen_ = false;
  // People of one scene blink at different moments: the phase comes from the name.
  clock_ = static_cast<float>(std::hash<std::string>{}(gameObject().name) % 1000) / 1000.f * 3.f;
  if (!animator.get())
    for (eng::GameObject* o = &gameObject(); o; o = o->parent())
      if (auto* a = o->GetComponent<eng::Animator>()) {
        animator = a->handle<eng::Animator>();
        break;
      }
  pose_ = Choose(0);
  Show(FrameName(pose_, left_));
}

PersonLook::Pose PersonLook::Choose(float dt) {
  clock_ += dt;
  cheer_ = std::max(0.f, cheer_ - dt);
  eng::Vec2 now = gameObject().position();
  eng::Vec2 step = seen_ ? now - last_ : eng::Vec2{};
  last_ = now;
  seen_ = true;
  eng::Animator* a = animator.get();
  bool moved = walkWhenMoving && dt > 0 && (std::fabs(step.x) + std::fabs(step.y)) > 0.05f;
  // A short pause between two steps of a path does not stop the walk.
  moving_ = moved ? 0.15f : std::max(0.f, moving_ - dt);
  bool walking = moving_ > 0 || (a && a->GetBool("walk"));
  if (std::fabs(step.x) > 0.05f) left_ = step.x < 0;
  if (cheer_ > 0 || (a && a->GetBool("complete"))) return Pose::Happy;
  if (walking) {
    int f = static_cast<int>(std::floor(clock_ * walkFramesPerSecond));
    return f % 2 == 0 ? Pose::Walk1 : Pose::Walk2;
  }
  float patience = 1.f;
  if (auto* bar = patienceBar.get()) patience = bar->fillAmount;
  if ((a && a->GetBool("angry")) || patience < angryBelow) return Pose::Angry;
  if (patience < impatientBelow) return Pose::Impatient;
  // Standing: a blink of 0.15 s every 3.2 s, breathing in for half of each breath.
  if (std::fmod(clock_, 3.2f) < 0.15f) return Pose::Blink;
  return std::fmod(clock_, breathSeconds) < breathSeconds * 0.5f ? Pose::Inhale : Pose::Idle;
}

void PersonLook::LateUpdate() {
  Pose p = Choose(eng::Time::deltaTime());
  if (p == pose_) return;
  pose_ = p;
  Show(FrameName(p, left_));
}

void PersonLook::Show(const std::string& sprite) {
  if (auto* img = gameObject().GetComponent<eng::Image>()) img->sprite = sprite;
  if (auto* sr = gameObject().GetComponent<eng::SpriteRenderer>()) sr->sprite = sprite;
}

}  // namespace fe
