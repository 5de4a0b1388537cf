/*
 * Plays the bin's animation from its start on a tap, marks the bin busy through isFree, then frees
 * it and resets the animator after one second.
 */
#include "restaurant1/Dustbin.h"

namespace r1 {

void Dustbin::Awake() {
  _instance = handle<Dustbin>();
  if (auto* a = GetComponent<eng::Animator>()) animator = a->handle<eng::Animator>();
}

void Dustbin::OnClickDustbin() {
  isFree = false;
  if (auto* a = animator.get()) {
    a->Rebind();
    a->SetEnabled(true);
  }
  StartCoroutine(FreeAfterAWhile());
}

eng::Routine Dustbin::FreeAfterAWhile() {
  co_await eng::WaitForSeconds(1.f);
  isFree = true;
  if (auto* a = animator.get()) {
    a->SetEnabled(false);
    a->Rebind();
  }
}

}  // namespace r1
