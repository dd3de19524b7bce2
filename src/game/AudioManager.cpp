#include "game/AudioManager.h"

#include <mutex>

#include "art/SoundSynth.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/ClipWorker.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

std::shared_ptr<const engine::AudioClip> ToClip(const char* name, const art::Pcm& pcm) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples = pcm.samples;
  return clip;
}

// Managers share one synthesis while it runs and its clip once it is done (tests build many
// managers, engines one after the other or on two threads): the music is the same for
// every game, so it is kept like the art, for the process, behind a lock. The worker is
// joined when its last manager goes, so no synthesis runs on past the game.
struct SharedMusic {
  std::mutex mutex;
  std::shared_ptr<const engine::AudioClip> clip;
  std::weak_ptr<engine::ClipWorker> synthesis;
};

SharedMusic& TheMusic() {
  static SharedMusic music;
  return music;
}

std::shared_ptr<const engine::AudioClip> MadeMusic() {
  SharedMusic& music = TheMusic();
  std::lock_guard lock(music.mutex);
  return music.clip;
}

std::shared_ptr<engine::ClipWorker> JoinSynthesis() {
  SharedMusic& music = TheMusic();
  std::lock_guard lock(music.mutex);
  if (auto running = music.synthesis.lock()) return running;
  auto worker =
      std::make_shared<engine::ClipWorker>([](std::stop_token stop) -> std::shared_ptr<const engine::AudioClip> {
        std::optional<art::Pcm> pcm = art::SoundSynth::MakeMusic(stop);
        if (!pcm) return nullptr;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = AudioManager::kMusicName;
        clip->samples = std::move(pcm->samples);
        return clip;
      });
  music.synthesis = worker;
  return worker;
}

void KeepMusic(std::shared_ptr<const engine::AudioClip> clip) {
  SharedMusic& music = TheMusic();
  std::lock_guard lock(music.mutex);
  if (!music.clip) music.clip = std::move(clip);
}

}  // namespace

void AudioManager::Inject(zub::Injector& in) { playerManager = in.Get<PlayerManager>(); }

void AudioManager::Awake() {
  Bind();
  if (!MadeMusic()) _synthesis = JoinSynthesis();
}

void AudioManager::OnDestroy() { _synthesis.reset(); }

void AudioManager::Bind() {
  if (!bgSource) {
    bgSource = &engine::Audio::Music();
    bgSource->SetLoop(true);
  }
  if (!effctSource) effctSource = &engine::Audio::Effects();
}

int32_t AudioManager::audioState() const { return playerManager ? playerManager->audioState : 1; }

void AudioManager::Update() {
  if (_musicPending && TakeMusicIfReady(false)) StartMusic();
}

void AudioManager::Init() {
  if (audioState() == 1) PlayBgAudio();
}

void AudioManager::PlayBgAudio() {
  if (audioState() != 1) return;
  Bind();
  _musicPending = true;
  if (TakeMusicIfReady(false)) StartMusic();
}

void AudioManager::StopBgAudio() {
  Bind();
  _musicPending = false;
  bgSource->Stop();
}

void AudioManager::WaitForMusic() {
  TakeMusicIfReady(true);
  if (_musicPending) StartMusic();
}

bool AudioManager::TakeMusicIfReady(bool wait) {
  if (bgSound) return true;
  std::shared_ptr<const engine::AudioClip> music = MadeMusic();
  if (!music) {
    // A synthesis that failed leaves this manager without music rather than retrying each frame.
    if (_musicFailed) return false;
    if (!_synthesis) _synthesis = JoinSynthesis();
    if (!wait && !_synthesis->done()) return false;
    music = _synthesis->Wait();
    _synthesis.reset();
    if (!music) {
      _musicFailed = true;
      return false;
    }
    KeepMusic(music);
  }
  bgSound = std::move(music);
  return true;
}

void AudioManager::StartMusic() {
  _musicPending = false;
  bgSource->SetClip(bgSound);
  bgSource->Play();
}

void AudioManager::PlayBiteAudio() {
  if (audioState() != 1) return;
  PlayEffect(biteSound, true);
}

void AudioManager::PlayBtnAudio() {
  if (audioState() != 1) return;
  PlayEffect(btnSound, false);
}

void AudioManager::PlayEffect(std::shared_ptr<const engine::AudioClip>& slot, bool bite) {
  Bind();
  if (!slot) slot = bite ? ToClip(kBiteName, art::SoundSynth::Bite()) : ToClip(kClickName, art::SoundSynth::Click());
  effctSource->SetClip(slot);
  effctSource->Play();
}
