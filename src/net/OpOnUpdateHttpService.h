#pragma once
// The batching channel: SendMessage (from any thread) only queues; every tick of its host
// (0.1 s of game time) everything queued goes out in one request, whose msgtype lists the op
// codes in order. The response is decoded on the main thread, also after an error status.

#include <mutex>
#include <vector>

#include "net/BasedGameHttpService.h"
#include "runtime/TickHandler.h"

class OpOnUpdateHttpService : public BasedGameHttpService {
 public:
  ~OpOnUpdateHttpService() override;

  // Registers the tick with OpOnUpdateHttpServiceView (main thread, in play mode).
  void PostConstruct();

  void SendMessage(std::any messageOrPayload) override;

  size_t queuedCount() const;

 private:
  void OnTick();

  mutable std::mutex _queueLock;
  std::vector<Envelope> _queue;
  TickHandler _tick;
};
