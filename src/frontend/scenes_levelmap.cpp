/*
 * Builds the level map scene at once, deferring nothing itself.
 */
#include "frontend/levelmap/UILevelSelection.h"
#include "frontend/scenes.h"

namespace fe {

void RegisterLevelMapScenes() { BuildLevelMapScene(); }

}  // namespace fe
