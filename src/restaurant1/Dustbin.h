// The kitchen bin, where a chef throws a burnt or unwanted dish.
#pragma once

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/widgets.h"

namespace r1 {

// Animates a bin when it is tapped.
class Dustbin : public eng::Behaviour<Dustbin> {
 public:
  static inline eng::Handle<Dustbin> _instance;
  bool isFree = true;
  eng::Handle<eng::Animator> animator;

  void Awake() override;
  void OnClickDustbin();

 private:
  eng::Routine FreeAfterAWhile();
};

}  // namespace r1
