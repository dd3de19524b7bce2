#include "game/AudioCommand.h"

#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "core/AppEventType.h"
#include "game/AudioConst.h"
#include "game/AudioManager.h"
#include "zub/InjectionBinder.h"

void AudioCommand::Inject(zub::Injector& in) { audioManager = in.TryGet<AudioManager>(); }

void AudioCommand::Execute() {
  Listen(AudioConst::BgAudio, [this] { PlayBgAudio(); });
  Listen(AudioConst::Bite, [this] { PlayBiteAudio(); });
  Listen(AudioConst::BtnClick, [this] { PlayBtnAudio(); });
  Listen(AudioConst::StopBgm, [this] { StopBgm(); });
  Listen(AppEventType::StartViewOpen, [this] { AudioManagerInit(); });
  Listen(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& event) { OnAdsCommonEvent(event); });
}

void AudioCommand::PlayBgAudio() {
  if (audioManager) audioManager->PlayBgAudio();
}

void AudioCommand::PlayBiteAudio() {
  if (audioManager) audioManager->PlayBiteAudio();
}

void AudioCommand::PlayBtnAudio() {
  if (audioManager) audioManager->PlayBtnAudio();
}

void AudioCommand::StopBgm() {
  if (audioManager) audioManager->StopBgAudio();
}

void AudioCommand::AudioManagerInit() {
  LogInfo("AudioManagerInit");
  if (audioManager) audioManager->Init();
}

// A full-screen ad has its own sound: the music stops while it shows and comes back (if sound
// is on) when it closes. Banners and native ads leave the music alone.
void AudioCommand::OnAdsCommonEvent(const zub::IEvent& event) {
  LogInfo("OnAdsCommonEvent");
  const AdsEvent* ad = event.DataAs<AdsEvent>();
  if (!ad || !(ad->IsRewardedVideo() || ad->IsInterstitialAd())) return;
  if (ad->ActionType == AdsActionType::Shown) {
    StopBgm();
  } else if (ad->ActionType == AdsActionType::Closed) {
    PlayBgAudio();
  }
}
