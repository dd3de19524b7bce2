#pragma once
// Shell commands on the device bridges, so a developer can see what the phone-facing
// utilities answer on this machine: device (density, dp/px, ids), clip [TEXT] (the
// clipboard) and iossound OP [ID] (a message to the iOS sound pool).

#include <string>
#include <vector>

#include "dev/shell/ShellMethod.h"

class DeviceCommandBean {
 public:
  std::string Device(float dp);
  std::string Clip(std::string text);
  std::string IosSound(std::string operation, std::string streamId);

  static std::vector<zub::shell::AnnotatedMethod> ShellMethods();
};
