// The boosters inside a Restaurant 2 level: the candy booster the player taps to refill
// every waiting customer's patience, and the cooking booster bought on the level map,
// which makes the stations fill at once for one level.
#pragma once

#include "core/Singleton.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace r2 {

class ResturentTwoBoosters : public core::Singleton<ResturentTwoBoosters> {
 public:
  static inline bool isCookingBooster = false;

  int CandyBooster = 0;
  eng::Handle<eng::GameObject> CandyBoosterBtn;  // count text: child 0 of child 0

  void Start() override;
  void OnClickTimeBooster();

 private:
  void ShowCount();
};

}  // namespace r2
