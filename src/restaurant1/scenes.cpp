#include "restaurant1/scenes.h"

namespace r1 {

void RegisterScenes() {}

}  // namespace r1
