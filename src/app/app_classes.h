#pragma once
// Every behaviour class of the app, for the layout binding, the driver and
// the restart of process-wide values.
#include "platform/behaviour.h"

namespace duelboard {

const ClassRegistry& AppClasses();

}  // namespace duelboard
