#include "frontend/scenes.h"

namespace fe {

void RegisterLaunchScenes() {}

}  // namespace fe
