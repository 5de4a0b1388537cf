// The whole game without a front end: every scene registered in build order.
#pragma once

namespace cook {

// Registers every scene of the game in build order (the first is where a run starts).
void RegisterAllScenes();

}  // namespace cook
