#include "restaurant2/scenes.h"

namespace r2 {

void RegisterScenes() {}

}  // namespace r2
