#include "track/SdkCommand.h"

#include "ads/AdsEventType.h"
#include "core/AppEventType.h"
#include "engine/log/Log.h"

void SdkCommand::Execute() {
  Listen(AppEventType::StartViewOpen, [this] { OnGameStarted(); });
  Listen(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& event) { OnAdsCommandEvent(event); });
}

void SdkCommand::OnGameStarted() { engine::Log::Info("[SdkCommand] OnGameStarted"); }

void SdkCommand::OnAdsCommandEvent(const zub::IEvent& /*event*/) {
  engine::Log::Info("[SdkCommand] OnAdsCommandEvent");
}
