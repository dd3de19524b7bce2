#pragma once
// Sound commands for the native iOS sound pool "ZubSoundPool", one bridge message each.
// Every command reports whether a native receiver took it: always false off iOS.

#include <string>

class ZubAudioPlayerIos {
 public:
  static constexpr const char* IosPlayerClassName = "ZubSoundPool";

  // Created on first use.
  static ZubAudioPlayerIos& Instance();

  bool Play(const std::string& streamId, float volume, int loops);
  bool Stop(const std::string& streamId);
  bool PlayMusic(const std::string& streamId);
  bool PlayEffect(const std::string& streamId);
  bool ReleasePlayer();

 private:
  ZubAudioPlayerIos() = default;
};
