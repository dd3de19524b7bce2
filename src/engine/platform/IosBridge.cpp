/*
 * Stubs that ignore their argument, keep no state and answer false.
 */
#include "engine/platform/IosBridge.h"

namespace engine {

bool IosBridge::GetBool(const std::string&) { return false; }

bool IosBridge::SendMessage(const std::string&) { return false; }

}  // namespace engine
