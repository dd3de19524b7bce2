#pragma once
// HTTP POST on libcurl, off the main thread. Requests run on workers of the main-thread
// dispatcher (Loom), and their results come back to the main thread through the step it
// runs every frame. A request that finds every worker busy waits in a queue that the frame
// drains, so nothing here ever blocks a frame; a slow or dead server costs at most the
// timeouts, on a worker. Workers never touch the dispatcher or anything but the
// transport's own shared state, so they may outlive the scene safely.
//
// TLS certificates and host names are verified, only http and https are spoken, redirects
// are not followed, and a response body over the size limit ends the transfer.
//
// Destroying the transport cancels its transfers and waits (briefly) for its workers.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct HttpRequest {
  std::string url;
  std::string body;
  std::string contentType = "application/json; charset=utf-8";
};

struct HttpResponse {
  long status = 0;  // 0 when no response arrived
  std::string body;
  std::string error;  // the transport's error text; empty when the exchange completed
  bool transportFailed() const { return !error.empty(); }
};

class HttpTransport {
 public:
  struct Settings {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds timeout{30000};
    std::size_t maxResponseBytes = 8u << 20;
    // Requests of this transport running at once; the rest wait their turn.
    int maxInFlight = 4;
  };
  // Runs on the worker, right after the exchange: the place for work too slow for a frame.
  using OnWorker = std::function<void(HttpResponse&)>;
  // Runs on the main thread during a later frame.
  using OnMain = std::function<void(HttpResponse)>;

  // Construct on the main thread, in play mode (the main-thread dispatcher must exist for
  // PostAsync).
  HttpTransport();
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  Settings settings() const;
  // Applies to requests that start afterwards.
  void SetSettings(const Settings& settings);

  // Blocking; any thread. Never throws: failures come back in `error`.
  HttpResponse Post(const HttpRequest& request) const;
  // Any thread. Both callbacks run for every request, also a failed one; either may be empty.
  // Exceptions they throw are logged. Without a main-thread dispatcher (outside play mode)
  // the request fails at once, and `onMain` runs right away with the error.
  void PostAsync(HttpRequest request, OnWorker onWorker, OnMain onMain);

  // Requests started and not yet done, and requests waiting for a worker.
  int inFlight() const;
  int waiting() const;

  // Percent-encoding of a query parameter value (RFC 3986 unreserved characters kept).
  static std::string UrlEncode(const std::string& text);

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
};
