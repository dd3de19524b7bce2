#pragma once
// One envelope per request, sent at once; URL "{url}?accessToken={token}&msgtype={op code}".
// The response is decoded on the main thread, also after an error status.

#include "net/BasedGameHttpService.h"

class GameHttpService : public BasedGameHttpService {
 public:
  void SendMessage(std::any messageOrPayload) override;
};
