/*
 * Passes messages on to the injected channel; SendType first wraps a bare op code. Sending without
 * a channel throws std::logic_error.
 */
#include "net/BasedMessageSender.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "net/MessageObj.h"

void BasedMessageSender::SendMessage(std::any messageOrPayload) {
  if (!messageChannel) throw std::logic_error("BasedMessageSender: no message channel was injected");
  messageChannel->SendMessage(std::move(messageOrPayload));
}

void BasedMessageSender::SendType(const std::string& type) { SendMessage(MessageObj(type, nlohmann::json::object())); }
