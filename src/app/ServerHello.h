#pragma once
// The first message of a development session with a game server ("hello"), and what the
// server's acknowledgement ("hello_ack") carries back.

#include <string>

#include "util/Describe.h"

struct ServerHello {
  std::string version;
  std::string platform;

  static const zub::Fields<ServerHello>& Describe() {
    static const zub::Fields<ServerHello> fields{zub::Field("version", &ServerHello::version),
                                                 zub::Field("platform", &ServerHello::platform)};
    return fields;
  }
  std::string ToString() const { return zub::ToString(*this); }
};
