/*
 * Registers the kitchen through RegisterKitchenScene; the level map has its own entry point.
 */
#include "restaurant1/scenes.h"

#include "restaurant1/KitchenScene.h"

namespace r1 {

void RegisterScenes() { RegisterKitchenScene(); }

}  // namespace r1
