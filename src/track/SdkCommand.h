#pragma once
// Start-up command of the SDK area: reports the login when the start screen opens and
// routes ad broadcasts to analytics, the rating prompt and the game's pause.

#include "zub/EventCommand.h"
#include "zub/IEvent.h"

class SdkCommand : public zub::EventCommand {
 public:
  void Execute() override;

  void OnGameStarted();
  void OnAdsCommandEvent(const zub::IEvent& event);
};
