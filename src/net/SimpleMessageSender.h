#pragma once
// The plain sender, for code that just needs to send.

#include "net/BasedMessageSender.h"

class SimpleMessageSender : public BasedMessageSender {};
