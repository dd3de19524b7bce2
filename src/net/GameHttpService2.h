#pragma once
// One envelope per request, sent at once; URL "{url}?accessToken={token}". The response is
// read and decoded on the worker, and only the decoded envelopes reach the main thread. An
// error status ends there: its body is not decoded.

#include "net/BasedGameHttpService.h"

class GameHttpService2 : public BasedGameHttpService {
 public:
  void SendMessage(std::any messageOrPayload) override;
};
