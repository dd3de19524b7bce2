#pragma once
// Start-up command of sound: the sound keys, the first start of the music and the pause of
// the music around ads.

#include "app/BasedCommand.h"
#include "zub/IEvent.h"

class AudioCommand : public BasedCommand {
 public:
  void Execute() override;

  void PlayBgAudio();
  void PlayBiteAudio();
  void PlayBtnAudio();
  void StopBgm();
  void AudioManagerInit();
  void OnAdsCommonEvent(const zub::IEvent& event);
};
