/*
 * Forwards level map registration, so callers need scenes.h but not UILevelSelection.h.
 */
#include "restaurant1/levelmap/UILevelSelection.h"
#include "restaurant1/scenes.h"

namespace r1 {

void RegisterLevelMapScenes() { BuildLevelMapScene(); }

}  // namespace r1
