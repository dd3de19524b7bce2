#include "game/AudioCommand.h"

#include "ads/AdsEventType.h"
#include "app/AppEventType.h"

// AudioManager, the start scene's sound component, plays what these handlers ask for once
// it exists; until then each only notes that it ran.

void AudioCommand::Execute() {
  Listen("BgAudio", [this] { PlayBgAudio(); });
  Listen("Bite", [this] { PlayBiteAudio(); });
  Listen("BtnClick", [this] { PlayBtnAudio(); });
  Listen("StopBgm", [this] { StopBgm(); });
  Listen(AppEventType::StartViewOpen, [this] { AudioManagerInit(); });
  Listen(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& event) { OnAdsCommonEvent(event); });
}

void AudioCommand::PlayBgAudio() { LogInfo("PlayBgAudio"); }
void AudioCommand::PlayBiteAudio() { LogInfo("PlayBiteAudio"); }
void AudioCommand::PlayBtnAudio() { LogInfo("PlayBtnAudio"); }
void AudioCommand::StopBgm() { LogInfo("StopBgm"); }
void AudioCommand::AudioManagerInit() { LogInfo("AudioManagerInit"); }
void AudioCommand::OnAdsCommonEvent(const zub::IEvent& /*event*/) { LogInfo("OnAdsCommonEvent"); }
