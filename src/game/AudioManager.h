#pragma once
// The game's sound: background music on the music player, the bite and button sounds on the
// effects player, always subject to the player's sound setting (except stopping, which
// works whatever the setting).
//
// The music loop takes a noticeable time to synthesise, so it is made on a worker thread
// when the first AudioManager wakes; music asked for before it is ready starts as soon as
// it is (unless it was stopped in between). A manager destroyed while the loop is still
// being made stops that work and waits for the thread, so leaving the game never waits for
// the synthesis and no thread outlives it. The two effects are made on first use.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

class PlayerManager;

namespace engine {
struct AudioClip;
class AudioPlayer;
class ClipWorker;
}  // namespace engine

namespace zub {
class Injector;
}

class AudioManager : public engine::Component {
 public:
  static constexpr const char* kMusicName = "bg";
  static constexpr const char* kBiteName = "bite";
  static constexpr const char* kClickName = "click";

  void Inject(zub::Injector& in);
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Init();
  void PlayBgAudio();
  void StopBgAudio();
  void PlayBiteAudio();
  void PlayBtnAudio();

  // The player's sound setting: 1 on, 0 off; on until a player is injected.
  int32_t audioState() const;
  // Blocks until the music clip exists and starts music that was waiting for it (tests,
  // and a window build that wants the music from the first frame).
  void WaitForMusic();
  bool isMusicPending() const { return _musicPending; }

  std::shared_ptr<const engine::AudioClip> btnSound;
  std::shared_ptr<const engine::AudioClip> bgSound;
  std::shared_ptr<const engine::AudioClip> biteSound;
  engine::AudioPlayer* effctSource = nullptr;
  engine::AudioPlayer* bgSource = nullptr;
  std::shared_ptr<PlayerManager> playerManager;

 private:
  void Bind();
  bool TakeMusicIfReady(bool wait);
  void StartMusic();
  void PlayEffect(std::shared_ptr<const engine::AudioClip>& slot, bool bite);

  bool _musicPending = false;
  bool _musicFailed = false;
  std::shared_ptr<engine::ClipWorker> _synthesis;
};
