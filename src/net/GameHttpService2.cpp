/*
 * Posts one wrapped message and splits the response work: the worker logs and decodes, the main
 * thread dispatches. The callbacks share decoded, which the worker fills before the transport
 * queues the main step, so it needs no lock.
 */
#include "net/GameHttpService2.h"

#include "engine/log/Log.h"

void GameHttpService2::SendMessage(std::any messageOrPayload) {
  std::optional<Envelope> envelope = Wrap(std::move(messageOrPayload));
  if (!envelope) return;
  const auto urls = RequestUrls(std::nullopt);
  if (!urls) return;
  const std::string body = BuildBody({*envelope});
  engine::Log::Info("[HTTP] Request: " + urls->logged + " -- " + body);

  // The worker decodes with the mapping itself, never with the channel, which belongs to
  // the main thread.
  auto decoded = std::make_shared<std::optional<std::vector<Received>>>();
  // Shared ownership keeps the mapping alive for the worker even if the channel goes first.
  std::shared_ptr<const TwoWayMessageMapping> decodeWith = mapping;
  auto onWorker = [decoded, decodeWith](HttpResponse& response) {
    LogResponse(response);
    if (response.transportFailed() || !IsSuccess(response.status) || !decodeWith) return;
    *decoded = DecodeMessages(response.body, *decodeWith);
  };
  std::weak_ptr<BasedGameHttpService> weak = weakSelf();
  auto onMain = [weak, decoded](HttpResponse) {
    auto self = weak.lock();
    // The inner optional is empty after a failed transfer, an error status or an undecodable body.
    if (self && *decoded) self->DispatchAll(**decoded);
  };
  transport().PostAsync({urls->request, body}, onWorker, onMain);
}
