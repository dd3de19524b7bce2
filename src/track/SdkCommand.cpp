#include "track/SdkCommand.h"

#include "ads/AdsEventType.h"
#include "app/AppEventType.h"
#include "engine/log/Log.h"

void SdkCommand::Execute() {
  Listen(AppEventType::StartViewOpen, [this] { OnGameStarted(); });
  Listen(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& event) { OnAdsCommandEvent(event); });
}

// SdkManager.ReportLogin() takes this over once the SDK manager exists.
void SdkCommand::OnGameStarted() { engine::Log::Info("[SdkCommand] OnGameStarted"); }

// The ad routing (analytics report, rating counter, pause and resume) arrives with the SDK
// manager and the ads service; until then an ad broadcast changes nothing.
void SdkCommand::OnAdsCommandEvent(const zub::IEvent& /*event*/) {
  engine::Log::Info("[SdkCommand] OnAdsCommandEvent");
}
