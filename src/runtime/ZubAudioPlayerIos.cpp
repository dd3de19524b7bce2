/*
 * Turns each sound command into one message: the method picks the selector and arguments, Send
 * adds the class name, and the bridge's result comes straight back. No playback state is kept
 * here.
 */
#include "runtime/ZubAudioPlayerIos.h"

#include <vector>

#include "runtime/ZubAudioIosBridge.h"

namespace {

bool Send(const char* selector, std::vector<zub::Value> arguments = {}) {
  return ZubAudioIosBridge::SendMessageToIos(ZubAudioPlayerIos::IosPlayerClassName, selector, arguments, false);
}

}  // namespace

ZubAudioPlayerIos& ZubAudioPlayerIos::Instance() {
  static ZubAudioPlayerIos player;
  return player;
}

bool ZubAudioPlayerIos::Play(const std::string& streamId, float volume, int loops) {
  // The selector has one colon per argument, as Objective-C expects, so the list must keep this
  // order: stream, volume, loops.
  return Send("play:volume:loops:", {streamId, volume, static_cast<int32_t>(loops)});
}

bool ZubAudioPlayerIos::Stop(const std::string& streamId) { return Send("stop:", {streamId}); }
bool ZubAudioPlayerIos::PlayMusic(const std::string& streamId) { return Send("playMusic:", {streamId}); }
bool ZubAudioPlayerIos::PlayEffect(const std::string& streamId) { return Send("playEffect:", {streamId}); }
bool ZubAudioPlayerIos::ReleasePlayer() { return Send("releasePlayer:"); }
