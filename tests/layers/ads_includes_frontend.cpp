// Built only by the layer test: the ad layer sits below the menus and cannot reach them.
#include "frontend/BackKey.h"
