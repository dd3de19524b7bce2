/*
 * Turns outgoing messages into JSON envelopes and request URLs, and response bodies back into
 * dispatched messages. A send goes through Wrap, RequestUrls and BuildBody. The way back is
 * HandleResponse, or DecodeMessages and DispatchAll called apart when decoding happens off the
 * main thread. The service URL has its own lock; mapping and messageDispatcher are plain members
 * filled by Inject.
 */
#include "net/BasedGameHttpService.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "net/AccessTokenHolder.h"
#include "util/TypeName.h"

namespace {

constexpr const char* kMaskedToken = "****";
// A response body longer than this is cut short in the log line (not in decoding).
constexpr size_t kLoggedBodyLimit = 16 * 1024;

// Cuts by bytes and adds the full size: 20000 bytes are logged as the first 16384 followed by "...
// (20000 bytes)".
std::string LoggedBody(const std::string& body) {
  if (body.size() <= kLoggedBodyLimit) return body;
  return body.substr(0, kLoggedBodyLimit) + "... (" + std::to_string(body.size()) + " bytes)";
}

// Transport errors rarely quote the URL, but when they do the token must not come along.
std::string WithoutToken(std::string text) {
  const auto token = AccessTokenHolder::accessToken();
  // An empty search text would match at every position, and the loop below would never end.
  if (!token || token->empty()) return text;
  // The encoded form goes first: token "a%" is "a%25" in a URL, and masking the raw form first
  // would leave "25" behind.
  for (const std::string& form : {HttpTransport::UrlEncode(*token), *token}) {
    for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at)) {
      text.replace(at, form.size(), kMaskedToken);
    }
  }
  return text;
}

}  // namespace

BasedGameHttpService::BasedGameHttpService() : _transport(std::make_unique<HttpTransport>()) {}

BasedGameHttpService::~BasedGameHttpService() = default;

void BasedGameHttpService::Inject(zub::Injector& in) {
  mapping = in.Get<TwoWayMessageMapping>();
  messageDispatcher = in.Get<IMessageDispatcher>();
}

std::optional<std::string> BasedGameHttpService::serviceUrl() const {
  // Copied under the lock, so a SetServiceUrl on another thread cannot change the text while it is
  // read.
  std::lock_guard lock(_urlLock);
  return _serviceUrl;
}

void BasedGameHttpService::SetServiceUrl(std::optional<std::string> url) {
  std::lock_guard lock(_urlLock);
  _serviceUrl = std::move(url);
}

// Takes either a ready MessageObj, whose op code is kept, or a bare payload, whose op code is
// looked up by the type held in the any.
std::optional<BasedGameHttpService::Envelope> BasedGameHttpService::Wrap(std::any messageOrPayload) const {
  MessageObj message;
  if (auto* envelope = std::any_cast<MessageObj>(&messageOrPayload)) {
    message = std::move(*envelope);
  } else {
    const std::optional<std::string> opCode =
        mapping ? mapping->CsMapping.GetOpCode(messageOrPayload.type()) : std::nullopt;
    if (!opCode) {
      engine::Log::Warning("[HTTP] not found cs opCode messageClass = " + zub::ShortTypeName(messageOrPayload.type()));
      return std::nullopt;
    }
    message = MessageObj(*opCode, std::move(messageOrPayload));
  }

  try {
    nlohmann::json data;
    // Missing data is sent as {} and raw JSON goes out as it is; neither needs the mapping. Other
    // data needs a mapped class, and the throw for a missing one ends in the catch below.
    if (!message.data.has_value()) {
      data = nlohmann::json::object();
    } else if (auto* raw = std::any_cast<nlohmann::json>(&message.data)) {
      data = *raw;
    } else {
      // The writer belongs to the data's class, whatever op code the envelope was given.
      const auto opCode = mapping ? mapping->CsMapping.GetOpCode(message.data.type()) : std::nullopt;
      const auto messageClass = opCode ? mapping->CsMapping.GetMessageType(*opCode) : std::nullopt;
      if (!messageClass) {
        throw std::runtime_error("no writer for " + zub::ShortTypeName(message.data.type()));
      }
      data = messageClass->Write(message.data);
    }
    // The replace handler substitutes invalid UTF-8; the default one would throw and the message
    // would be lost.
    return Envelope{message.type, data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
  } catch (const std::exception& e) {
    engine::Log::Error("[HTTP] cannot write the data of " + message.type + ": " + e.what());
    return std::nullopt;
  }
}

// For example "base?x=1", token "T" and msgtype "7,a b" give
// "base?x=1&accessToken=T&msgtype=7,a%20b".
std::string BasedGameHttpService::BuildUrl(const std::string& serviceUrl, const std::string& tokenParameter,
                                           const std::optional<std::string>& msgtype) {
  // A service URL that carries its own query gets ours appended to it.
  std::string url = serviceUrl + (serviceUrl.find('?') == std::string::npos ? "?" : "&");
  url += "accessToken=" + tokenParameter;
  if (msgtype) {
    url += "&msgtype=";
    // The op codes stay apart by literal commas; each is encoded on its own.
    size_t start = 0;
    while (true) {
      const size_t comma = msgtype->find(',', start);
      // For the last op code comma is npos, and the huge count makes substr take the rest of the
      // text.
      url += HttpTransport::UrlEncode(msgtype->substr(start, comma - start));
      if (comma == std::string::npos) break;
      url += ',';
      start = comma + 1;
    }
  }
  return url;
}

// The data is JSON text already and goes in unquoted; only the type is escaped here. Type "5" with
// data {} gives [{"type":"5","data":{}}], and no envelopes give [].
std::string BasedGameHttpService::BuildBody(const std::vector<Envelope>& envelopes) {
  std::string body = "[";
  for (size_t i = 0; i < envelopes.size(); ++i) {
    if (i > 0) body += ",";
    body += "{\"type\":" +
            nlohmann::json(envelopes[i].type).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            ",\"data\":" + envelopes[i].data + "}";
  }
  return body + "]";
}

std::optional<BasedGameHttpService::Urls> BasedGameHttpService::RequestUrls(
    const std::optional<std::string>& msgtype) const {
  const std::optional<std::string> base = serviceUrl();
  if (!base || base->empty()) {
    engine::Log::Warning("[HTTP] no service URL: the request is dropped");
    return std::nullopt;
  }
  // Both URLs come from one read of the token. Without a token the parameter is empty in both, so
  // the log tells a missing token from a masked one.
  const std::string token = AccessTokenHolder::accessToken().value_or("");
  return Urls{BuildUrl(*base, HttpTransport::UrlEncode(token), msgtype),
              BuildUrl(*base, token.empty() ? "" : kMaskedToken, msgtype)};
}

// Static, so a worker can log a response without touching the channel.
void BasedGameHttpService::LogResponse(const HttpResponse& response) {
  if (response.transportFailed()) engine::Log::Error("[HTTP] " + WithoutToken(response.error));
  engine::Log::Info("[HTTP] Response: " + std::to_string(response.status) + " -- " + LoggedBody(response.body));
  if (!IsSuccess(response.status)) engine::Log::Warning("[HTTP] Response Error.");
}

void BasedGameHttpService::HandleResponse(const HttpResponse& response, bool decodeErrorStatus) {
  LogResponse(response);
  // A failed transfer leaves at most part of a body: nothing in it can be trusted.
  if (response.transportFailed()) return;
  // With decodeErrorStatus false a 404 ends here, already logged; with true its body is decoded
  // like that of a 200.
  if (!IsSuccess(response.status) && !decodeErrorStatus) return;
  if (!mapping) return;
  if (auto received = DecodeMessages(response.body, *mapping)) DispatchAll(*received);
}

// All or nothing: if one element's reader throws, the envelopes already decoded from the same body
// are discarded too.
std::optional<std::vector<BasedGameHttpService::Received>> BasedGameHttpService::DecodeMessages(
    const std::string& body, const TwoWayMessageMapping& mapping) {
  try {
    const nlohmann::json root = nlohmann::json::parse(body);
    if (!root.is_array()) throw std::runtime_error("the body is not a JSON array");
    std::vector<Received> received;
    for (const nlohmann::json& element : root) {
      if (!element.is_object() || !element.contains("type") || !element.contains("data")) continue;
      const nlohmann::json& type = element["type"];
      const nlohmann::json& data = element["data"];
      // A numeric type such as 12 becomes the text "12" and so finds the same class as the string
      // "12".
      const std::string opCode = type.is_string() ? type.get<std::string>() : type.dump();
      Received item;
      item.dataText = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      if (auto messageClass = mapping.ScMapping.GetMessageType(opCode)) {
        item.message = MessageObj(opCode, messageClass->Read(data));
      } else {
        engine::Log::Warning("[HTTP] Not found sc messageClass opCode = " + opCode);
        item.message = MessageObj(opCode, data);
      }
      received.push_back(std::move(item));
    }
    return received;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[HTTP] DecodeMessages Error. ") + e.what());
    return std::nullopt;
  }
}

// The whole batch is logged before the first dispatch, so the log shows everything that arrived
// even if a handler throws. Without a dispatcher the messages are only logged.
void BasedGameHttpService::DispatchAll(const std::vector<Received>& received) {
  for (const Received& item : received) {
    engine::Log::Info("[Message] Received: " + item.message.type + " -- " + LoggedBody(item.dataText));
  }
  if (!messageDispatcher) return;
  for (const Received& item : received)
    messageDispatcher->Dispatch(zub::EventKey(item.message.type), item.message.data);
}
