#pragma once
// Start-up command of sound: the sound keys, the first start of the music and the pause of
// the music around ads.

#include <memory>

#include "core/BasedCommand.h"
#include "zub/IEvent.h"

class AudioManager;

namespace zub {
class Injector;
}

class AudioCommand : public BasedCommand {
 public:
  // A scene without an AudioManager (a bare test context) plays nothing.
  void Inject(zub::Injector& in);
  void Execute() override;

  void PlayBgAudio();
  void PlayBiteAudio();
  void PlayBtnAudio();
  void StopBgm();
  void AudioManagerInit();
  void OnAdsCommonEvent(const zub::IEvent& event);

  std::shared_ptr<AudioManager> audioManager;
};
