#pragma once
// What the three HTTP channels share: wrapping messages into envelopes, the request URL and
// body, the request and response log lines (the access token never appears in a logged URL:
// it is replaced by "****"), decoding a response into envelopes and dispatching them, in
// order, on the message dispatcher on the main thread.
//
// Channels are shared instances of the container (held by std::shared_ptr): callbacks of
// finished requests find them through weak references and do nothing once they are gone.

#include <any>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/HttpTransport.h"
#include "net/IGameHttpService.h"
#include "net/IMessageDispatcher.h"
#include "net/MessageObj.h"
#include "net/TwoWayMessageMapping.h"
#include "zub/InjectionBinder.h"

class BasedGameHttpService : public IGameHttpService, public std::enable_shared_from_this<BasedGameHttpService> {
 public:
  // An envelope on its way out: the op code and the data already written as JSON, so that
  // nothing of the caller's object is touched after SendMessage returns.
  struct Envelope {
    std::string type;
    std::string data;
  };
  // An envelope that arrived, with the JSON text of its data for the log.
  struct Received {
    MessageObj message;
    std::string dataText;
  };

  BasedGameHttpService();
  ~BasedGameHttpService() override;

  void Inject(zub::Injector& in);

  std::optional<std::string> serviceUrl() const override;
  void SetServiceUrl(std::optional<std::string> url) override;

  // Timeouts and limits of this channel's requests.
  HttpTransport& transport() { return *_transport; }

  std::shared_ptr<TwoWayMessageMapping> mapping;
  std::shared_ptr<IMessageDispatcher> messageDispatcher;

  // The envelopes of a response body: each element of the JSON array that has both "type"
  // and "data" (others are skipped), its data read as the class ScMapping names for the op
  // code, or kept as raw JSON with a warning. Logs and gives none when the body cannot be
  // decoded: then nothing of it may be dispatched.
  static std::optional<std::vector<Received>> DecodeMessages(const std::string& body,
                                                             const TwoWayMessageMapping& mapping);
  // `tokenParameter` goes in as given: the percent-encoded token, or "****" for the log.
  // msgtype (op codes joined by commas) only when given.
  static std::string BuildUrl(const std::string& serviceUrl, const std::string& tokenParameter,
                              const std::optional<std::string>& msgtype);
  static std::string BuildBody(const std::vector<Envelope>& envelopes);

  // The steps of a response on the main thread: transport error, status, decoding (also of
  // an error status when `decodeErrorStatus`), then the log of each envelope and its dispatch.
  void HandleResponse(const HttpResponse& response, bool decodeErrorStatus);
  void DispatchAll(const std::vector<Received>& received);

 protected:
  // Logs and gives none when the message has no op code or its data cannot be written.
  std::optional<Envelope> Wrap(std::any messageOrPayload) const;

  // The URL to request and the one to log, for the current token.
  struct Urls {
    std::string request;
    std::string logged;
  };
  std::optional<Urls> RequestUrls(const std::optional<std::string>& msgtype) const;

  static void LogResponse(const HttpResponse& response);
  static bool IsSuccess(long status) { return status >= 200 && status <= 299; }

  std::weak_ptr<BasedGameHttpService> weakSelf() { return weak_from_this(); }

 private:
  mutable std::mutex _urlLock;
  std::optional<std::string> _serviceUrl;
  std::unique_ptr<HttpTransport> _transport;
};
