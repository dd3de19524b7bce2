#pragma once
// A callback run once per virtual frame of a tick processor. Keep the Delegate you added:
// removal finds the handler by identity.

#include "runtime/Delegate.h"
#include "runtime/ITickContext.h"

using TickHandler = Delegate<ITickContext&>;
