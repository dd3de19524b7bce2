#include "game/AudioManager.h"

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
// managers). Both are touched on the main thread only; the worker is joined when its last
// manager goes, so no synthesis runs on past the game.
std::shared_ptr<const engine::AudioClip> g_music;
std::weak_ptr<engine::ClipWorker> g_synthesis;

std::shared_ptr<engine::ClipWorker> JoinSynthesis() {
  if (auto running = g_synthesis.lock()) return running;
  auto worker =
      std::make_shared<engine::ClipWorker>([](std::stop_token stop) -> std::shared_ptr<const engine::AudioClip> {
        std::optional<art::Pcm> pcm = art::SoundSynth::MakeMusic(stop);
        if (!pcm) return nullptr;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = AudioManager::kMusicName;
        clip->samples = std::move(pcm->samples);
        return clip;
      });
  g_synthesis = worker;
  return worker;
}

}  // namespace

void AudioManager::Inject(zub::Injector& in) { playerManager = in.Get<PlayerManager>(); }

void AudioManager::Awake() {
  Bind();
  if (!g_music) _synthesis = JoinSynthesis();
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
  if (!g_music) {
    // A synthesis that failed leaves this manager without music rather than retrying each frame.
    if (_musicFailed) return false;
    if (!_synthesis) _synthesis = JoinSynthesis();
    if (!wait && !_synthesis->done()) return false;
    g_music = _synthesis->Wait();
    _synthesis.reset();
    if (!g_music) {
      _musicFailed = true;
      return false;
    }
  }
  bgSound = g_music;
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
