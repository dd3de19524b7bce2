/*
 * Wraps a message, builds its URLs and body, logs the masked URL and posts without waiting. Wrap
 * and RequestUrls log their own failures, so an empty result just ends the send.
 */
#include "net/GameHttpService.h"

#include "engine/log/Log.h"

void GameHttpService::SendMessage(std::any messageOrPayload) {
  std::optional<Envelope> envelope = Wrap(std::move(messageOrPayload));
  if (!envelope) return;
  const auto urls = RequestUrls(envelope->type);
  if (!urls) return;
  const std::string body = BuildBody({*envelope});
  engine::Log::Lines(engine::LogLevel::Info, "[HTTP] Request \nPOST " + engine::Log::Escape(urls->logged) +
                                                 " \nBody: " + engine::Log::Escape(body));

  std::weak_ptr<BasedGameHttpService> weak = weakSelf();
  // There is no worker step: HandleResponse does the logging and decoding.
  transport().PostAsync({urls->request, body}, nullptr, [weak](HttpResponse response) {
    if (auto self = weak.lock()) self->HandleResponse(response, true);
  });
}
