// Built only by the layer test: what the ad layer may use compiles.
#include "core/Keys.h"
#include "platform/object.h"
#include "ui/Layout.h"
