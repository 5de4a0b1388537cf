// Built only by the layer test: game code must not see the engine's own headers.
#include "engine/internal.h"
