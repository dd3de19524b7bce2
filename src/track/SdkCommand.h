#pragma once
// Start-up command of the SDK area: listens for the start screen and for ad broadcasts.

#include "zub/EventCommand.h"
#include "zub/IEvent.h"

class SdkCommand : public zub::EventCommand {
 public:
  void Execute() override;

  void OnGameStarted();
  void OnAdsCommandEvent(const zub::IEvent& event);
};
