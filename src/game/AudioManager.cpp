#include "game/AudioManager.h"

#include <chrono>
#include <future>
#include <mutex>

#include "art/SoundSynth.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

namespace {

std::shared_ptr<const engine::AudioClip> ToClip(const char* name, const art::Pcm& pcm) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples = pcm.samples;
  return clip;
}

// One synthesis per process, shared by every manager (tests build many).
std::shared_future<std::shared_ptr<const engine::AudioClip>>& MusicFuture() {
  static std::once_flag once;
  static std::shared_future<std::shared_ptr<const engine::AudioClip>> future;
  std::call_once(once, [] {
    future = std::async(std::launch::async, [] {
               return ToClip(AudioManager::kMusicName, art::SoundSynth::Music());
             }).share();
  });
  return future;
}

}  // namespace

void AudioManager::Inject(zub::Injector& in) { playerManager = in.Get<PlayerManager>(); }

void AudioManager::Awake() {
  Bind();
  MusicFuture();
}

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
  auto& future = MusicFuture();
  if (!wait && future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  bgSound = future.get();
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
