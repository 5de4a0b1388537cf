// The star total over both restaurants, which gates the groups of levels on the maps.
// The total is recounted from the player record at every read.
#pragma once

#include "core/Singleton.h"
#include "platform/handle.h"

namespace fe {

class StarManager : public core::Singleton<StarManager> {
 public:
  static eng::Handle<StarManager> instance;

  int ResturentOneLevels = 15;
  int ResturentTwoLevels = 15;
  int stars = 0;
  int TotalStars = 0;
  int Res1 = 0;  // highest Restaurant 1 level with a star
  int Res2 = 0;  // highest Restaurant 2 level with a star

  // Counts at set-up; a second counter whose registered one is alive removes itself.
  void Awake() override;
  // Recounts both restaurants and returns the total.
  int GetStars();

 private:
  void Count();
};

}  // namespace fe
