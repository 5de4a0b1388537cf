#include "frontend/scenes.h"

namespace fe {

void RegisterLevelMapScenes() {}

}  // namespace fe
