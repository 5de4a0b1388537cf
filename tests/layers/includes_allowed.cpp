// Built only by the layer test: what Restaurant 1 may use compiles.
#include "ads/AdsPlugin.h"
#include "core/Keys.h"
#include "frontend/BackKey.h"
#include "platform/object.h"
#include "services/RemoteValues.h"
#include "ui/Layout.h"
