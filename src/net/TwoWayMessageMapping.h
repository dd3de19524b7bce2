#pragma once
// The op codes of both directions: CsMapping for what the client sends, ScMapping for what
// the server sends back.

#include <string>

#include "net/MessageMapping.h"

class TwoWayMessageMapping {
 public:
  // Either class may be none (MessageClass() or void), for an op code that only travels one way.
  void AddMapping(const std::string& opCode, const MessageClass& csMsgType, const MessageClass& scMsgType) {
    CsMapping.AddMapping(opCode, csMsgType);
    ScMapping.AddMapping(opCode, scMsgType);
  }
  template <class Cs, class Sc>
  void AddMapping(const std::string& opCode) {
    AddMapping(opCode, MessageClass::Of<Cs>(), MessageClass::Of<Sc>());
  }

  MessageMapping CsMapping;
  MessageMapping ScMapping;
};
