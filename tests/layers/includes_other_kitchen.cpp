// Built only by the layer test: one kitchen must not see the other's headers.
#include "restaurant2/Data.h"
