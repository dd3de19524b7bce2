/*
 * Collects envelopes in a locked queue and posts them together on a tick. SendMessage wraps and
 * appends on the caller's thread; OnTick takes the whole queue, builds URL and body, and hands
 * both to the transport, whose callback passes the response to HandleResponse. PostConstruct has
 * to run first, or no tick empties the queue.
 */
#include "net/OpOnUpdateHttpService.h"

#include "engine/log/Log.h"
#include "net/OpOnUpdateHttpServiceView.h"
#include "util/ObjectUtils.h"

OpOnUpdateHttpService::~OpOnUpdateHttpService() {
  if (auto* view = OpOnUpdateHttpServiceView::Registered(); view && _tick) view->Remove(_tick);
}

void OpOnUpdateHttpService::PostConstruct() {
  // The service keeps this handler in _tick, so capturing a shared pointer would make it own
  // itself and its destructor would not run.
  std::weak_ptr<BasedGameHttpService> weak = weakSelf();
  _tick = TickHandler("OpOnUpdateHttpService", [weak](ITickContext&) {
    if (auto self = weak.lock()) static_cast<OpOnUpdateHttpService&>(*self).OnTick();
  });
  if (auto* view = OpOnUpdateHttpServiceView::instance()) {
    view->Add(_tick);
  } else {
    engine::Log::Warning("[HTTP] no tick host outside play mode: messages stay queued");
  }
  engine::Log::Info("[HTTP] initialize _serviceUrl = " + zub::ObjectUtils::NullSafeToString(serviceUrl()));
}

void OpOnUpdateHttpService::SendMessage(std::any messageOrPayload) {
  std::optional<Envelope> envelope = Wrap(std::move(messageOrPayload));
  if (!envelope) return;
  std::lock_guard lock(_queueLock);
  _queue.push_back(std::move(*envelope));
}

size_t OpOnUpdateHttpService::queuedCount() const {
  std::lock_guard lock(_queueLock);
  return _queue.size();
}

void OpOnUpdateHttpService::OnTick() {
  std::vector<Envelope> batch;
  {
    // Swapping under the lock makes senders wait only for the swap, not for the request to be
    // built. Messages queued after it go out with a later tick.
    std::lock_guard lock(_queueLock);
    batch.swap(_queue);
  }
  if (batch.empty()) return;

  std::string msgtype;
  // Envelopes of types "a", "b" and "c" give "a,b,c", in the order of the batch.
  for (size_t i = 0; i < batch.size(); ++i) msgtype += (i > 0 ? "," : "") + batch[i].type;
  const auto urls = RequestUrls(msgtype);
  if (!urls) return;
  const std::string body = BuildBody(batch);
  engine::Log::Lines(engine::LogLevel::Info, "[HTTP] Request \nPOST " + engine::Log::Escape(urls->logged) +
                                                 " \nBody: " + engine::Log::Escape(body));

  std::weak_ptr<BasedGameHttpService> weak = weakSelf();
  // There is no worker step, so the response is handled in the main-thread callback. The service
  // may be gone by then, in which case the response is ignored.
  transport().PostAsync({urls->request, body}, nullptr, [weak](HttpResponse response) {
    if (auto self = weak.lock()) self->HandleResponse(response, true);
  });
}
