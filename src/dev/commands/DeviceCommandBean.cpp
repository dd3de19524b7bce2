/*
 * Turns three shell commands into calls on the platform utilities and their answers into one line
 * of text. Missing answers become words such as "none" or "empty", so a machine without the device
 * feature still gives a readable reply.
 */
#include "dev/commands/DeviceCommandBean.h"

#include <fmt/format.h>

#include <stdexcept>

#include "runtime/AndroidUtils.h"
#include "runtime/ClipboardUtils.h"
#include "runtime/ZubAudioPlayerIos.h"

using zub::shell::AnnotatedMethod;
using zub::shell::Method;
using zub::shell::ShellMethod;

std::vector<AnnotatedMethod> DeviceCommandBean::ShellMethods() {
  return {
      {ShellMethod("device", "device [DP]   display density, DP (default 10) in pixels and back, device id"),
       Method::Of("Device", &DeviceCommandBean::Device)},
      {ShellMethod("clip", "clip [TEXT]   put TEXT on the clipboard, or read it"),
       Method::Of("Clip", &DeviceCommandBean::Clip)},
      {ShellMethod("iossound", "iossound OP [ID]  play|stop|music|effect|release, sent to the iOS sound pool"),
       Method::Of("IosSound", &DeviceCommandBean::IosSound)},
  };
}

// Zero stands for the default, so `device 0` and a value of 10 give the same answer. The pixels
// are converted back to dp, which shows both conversions side by side: the first and last dp
// figures should agree.
std::string DeviceCommandBean::Device(float dp) {
  if (dp == 0) dp = 10;
  const float px = zub::AndroidUtils::ConvertDpToPx(dp);
  return fmt::format("density {:.2f}, {} dp = {:.2f} px = {:.2f} dp, device id {}",
                     zub::AndroidUtils::GetDisplayMetricsDensity(), dp, px, zub::AndroidUtils::ConvertPxToDp(px),
                     zub::AndroidUtils::GetDeviceId().value_or("none"));
}

// Empty text means read, so this command cannot be used to empty the clipboard.
std::string DeviceCommandBean::Clip(std::string text) {
  if (!text.empty()) {
    commons::ClipboardUtils::SetClipboardText(text);
    return "clipboard set";
  }
  return "clipboard " + commons::ClipboardUtils::GetClipboardText().value_or("empty");
}

// The operation word picks one call on the player, whose result tells whether the message was
// delivered. The ID is passed on unchecked, even when empty, and `release` ignores it. An unknown
// word throws before anything is sent.
std::string DeviceCommandBean::IosSound(std::string operation, std::string streamId) {
  ZubAudioPlayerIos& player = ZubAudioPlayerIos::Instance();
  bool delivered = false;
  if (operation == "play") {
    delivered = player.Play(streamId, 1.0f, 0);
  } else if (operation == "stop") {
    delivered = player.Stop(streamId);
  } else if (operation == "music") {
    delivered = player.PlayMusic(streamId);
  } else if (operation == "effect") {
    delivered = player.PlayEffect(streamId);
  } else if (operation == "release") {
    delivered = player.ReleasePlayer();
  } else {
    throw std::invalid_argument("iossound takes play, stop, music, effect or release, not \"" + operation + "\"");
  }
  // Only an iPhone has a sound pool to take the message.
  return delivered ? "iOS sound pool took " + operation : "no iOS sound pool here: " + operation + " went nowhere";
}
