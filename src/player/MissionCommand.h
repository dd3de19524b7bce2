#pragma once
// Start-up command of the mission area. Missions advance through the player's state, so
// this command has nothing to listen to; it keeps its place in the start-up order.

#include "core/BasedCommand.h"
#include "zub/IEvent.h"

class MissionCommand : public BasedCommand {
 public:
  void Execute() override {}
  void InitMissionInfo() {}
  void UpdateCurrentMaxNum(const zub::IEvent& /*event*/) {}
};
