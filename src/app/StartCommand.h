#pragma once
// The start-up sequence, run once when the context launches.

#include "zub/EventCommand.h"

class StartCommand : public zub::EventCommand {
 public:
  void Execute() override;
};
