#pragma once
// The dispatcher that received messages arrive on: key = op code (a text), data = the
// message object. Main thread only, like every dispatcher of the framework.

#include "zub/IEventDispatcher.h"

class IMessageDispatcher : public zub::IEventDispatcher {};
