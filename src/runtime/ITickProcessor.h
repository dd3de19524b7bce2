#pragma once
// Something that calls registered handlers at a fixed virtual frame rate. Additions and
// removals take effect at the start of the next update, never in the middle of a frame.

#include "runtime/TickHandler.h"

class ITickProcessor {
 public:
  virtual ~ITickProcessor() = default;
  virtual void Add(TickHandler handler) = 0;
  virtual void Remove(TickHandler handler) = 0;
};
