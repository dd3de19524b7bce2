/*
 * Runs HTTP POSTs through libcurl, blocking in Post or on Loom workers through PostAsync. A
 * request waits in pending until Pump gives it to a worker; Perform transfers it, Finish queues
 * the result in completed, and the next Step on the main loop calls onMain. Workers co-own the
 * Shared state, so it outlasts the transport if one is still busy at shutdown. One mutex guards
 * queues, settings and the running count; cancelled is atomic because curl's callbacks read it
 * without the lock.
 */
#include "net/HttpTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "runtime/Loom.h"

namespace {

constexpr auto kShutdownWait = std::chrono::seconds(3);

void InitCurlOnce() {
  // Not thread-safe in older libcurl: the transport is built on the main thread, before
  // any worker exists.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) engine::Log::Error("[HTTP] libcurl could not be initialised");
}

// Lent to curl's callbacks for one transfer. It can sit on Perform's stack because
// curl_easy_perform blocks until the last callback has returned.
struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

// Called once per chunk. The check comes before the append, so a body of exactly maxBytes passes
// and one byte more stops the transfer.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A nonzero result makes curl abort with CURLE_ABORTED_BY_CALLBACK; this is how shutdown stops
// running transfers.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
}

}  // namespace

struct HttpTransport::Shared : std::enable_shared_from_this<Shared> {
  struct Pending {
    HttpRequest request;
    OnWorker onWorker;
    OnMain onMain;
  };
  struct Completed {
    HttpResponse response;
    OnMain onMain;
  };

  mutable std::mutex lock;
  std::condition_variable idle;
  Settings settings;
  std::deque<Pending> pending;
  std::deque<Completed> completed;
  // Raised in Pump before the worker starts and lowered in Finish; queued requests do not count.
  int running = 0;
  std::atomic<bool> cancelled{false};
  std::thread::id mainThread;
  bool hasMainLoop = false;

  HttpResponse Perform(const HttpRequest& request, const Settings& use) const;
  // Main thread, every frame: hands back what finished, then starts what waits.
  void Step();
  void Pump();
  void Finish(Completed done);
};

namespace {

// Holds back exceptions from callers' callbacks. On a worker Finish must still run, or running
// would never go down; in Step the other responses must still be handled.
template <class F>
void Guard(const char* where, F call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[HTTP] ") + where + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("[HTTP] ") + where + " failed");
  }
}

}  // namespace

// Takes no lock: each call has its own curl handle and settings, so workers and Post can run side
// by side. Failures are reported in response.error, not thrown.
HttpResponse HttpTransport::Shared::Perform(const HttpRequest& request, const Settings& use) const {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "libcurl could not start a transfer";
    return response;
  }
  Transfer transfer;
  transfer.maxBytes = use.maxResponseBytes;
  transfer.cancelled = &cancelled;
  char errors[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // Curl keeps only this pointer, so the request must outlive the transfer. The explicit size lets
  // a body contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as its 3xx status; the request is not repeated elsewhere.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Signals would reach the game's threads; timeouts work without them (threaded resolver).
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(use.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(use.timeout.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl calls the progress function only with this set to 0; otherwise cancelling would have no
  // effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  // Read after a failure too; it stays 0 when no response arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  response.body = std::move(transfer.body);
  if (code != CURLE_OK) {
    // Asked first, because curl itself reports only a general write error for this case.
    if (transfer.tooLarge) {
      response.error = "the response body is larger than " + std::to_string(use.maxResponseBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      response.error = "the request was cancelled";
    } else {
      response.error = errors[0] != '\0' ? std::string(errors) : std::string(curl_easy_strerror(code));
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

// Starts waiting requests in order while both limits leave room. With maxInFlight 2 and three
// waiting, the third stays queued until a Pump after one has finished.
void HttpTransport::Shared::Pump() {
  std::unique_lock guard(lock);
  while (!pending.empty() && !cancelled.load() && running < settings.maxInFlight &&
         Loom::runningThreads() < Loom::MaxThreads) {
    Pending next = std::move(pending.front());
    pending.pop_front();
    ++running;
    const Settings use = settings;
    // RunAsync may wait for a free thread, and workers need this lock in Finish, so it must not be
    // held across the call.
    guard.unlock();
    // A slot was free a moment ago; only a caller outside the messaging layer could take it
    // meanwhile, and then this waits for the next one to free instead of failing.
    Loom::RunAsync([self = shared_from_this(), next = std::move(next), use]() mutable {
      HttpResponse response = self->Perform(next.request, use);
      if (next.onWorker) Guard("response reader", [&] { next.onWorker(response); });
      self->Finish({std::move(response), std::move(next.onMain)});
    });
    guard.lock();
  }
}

// Runs on the worker. After cancellation the result is dropped, but running still goes down, since
// the destructor waits for that.
void HttpTransport::Shared::Finish(Completed done) {
  std::lock_guard guard(lock);
  --running;
  if (!cancelled.load()) completed.push_back(std::move(done));
  idle.notify_all();
}

void HttpTransport::Shared::Step() {
  std::deque<Completed> ready;
  {
    std::lock_guard guard(lock);
    // Swapped out so that handlers run without the lock; one that calls PostAsync would otherwise
    // block on it.
    ready.swap(completed);
  }
  for (auto& done : ready) {
    if (done.onMain) Guard("response handler", [&] { done.onMain(std::move(done.response)); });
  }
  // Picks up requests posted from other threads and those held back for want of a slot.
  Pump();
}

HttpTransport::HttpTransport() : _shared(std::make_shared<Shared>()) {
  InitCurlOnce();
  _shared->mainThread = std::this_thread::get_id();
  if (Loom* loom = Loom::Instance()) {
    _shared->hasMainLoop = true;
    // A weak reference, so the interval does not keep the state alive and does nothing once it is
    // gone.
    std::weak_ptr<Shared> weak = _shared;
    loom->AddInterval([weak] {
      if (auto shared = weak.lock()) shared->Step();
    });
  }
}

// Cancelling comes first so that transfers abort and Pump starts no more. Queued requests and
// finished responses are dropped without calling onMain, then the wait for workers lasts at most
// three seconds.
HttpTransport::~HttpTransport() {
  _shared->cancelled = true;
  std::unique_lock guard(_shared->lock);
  _shared->pending.clear();
  _shared->completed.clear();
  if (!_shared->idle.wait_for(guard, kShutdownWait, [this] { return _shared->running == 0; })) {
    engine::Log::Warning("[HTTP] requests still running at shutdown: " + std::to_string(_shared->running));
  }
}

HttpTransport::Settings HttpTransport::settings() const {
  std::lock_guard guard(_shared->lock);
  return _shared->settings;
}

void HttpTransport::SetSettings(const Settings& settings) {
  std::lock_guard guard(_shared->lock);
  _shared->settings = settings;
  // Below 1, Pump would never start a request.
  if (_shared->settings.maxInFlight < 1) _shared->settings.maxInFlight = 1;
}

// Blocks the caller and bypasses the queue and maxInFlight.
HttpResponse HttpTransport::Post(const HttpRequest& request) const { return _shared->Perform(request, settings()); }

void HttpTransport::PostAsync(HttpRequest request, OnWorker onWorker, OnMain onMain) {
  if (!_shared->hasMainLoop) {
    HttpResponse response;
    response.error = "no main loop to run the request on";
    // Here onMain runs before PostAsync returns, on the calling thread.
    if (onMain) Guard("response handler", [&] { onMain(std::move(response)); });
    return;
  }
  {
    std::lock_guard guard(_shared->lock);
    _shared->pending.push_back({std::move(request), std::move(onWorker), std::move(onMain)});
  }
  // From the main thread the request starts now; from elsewhere with the next frame.
  if (std::this_thread::get_id() == _shared->mainThread) _shared->Pump();
}

int HttpTransport::inFlight() const {
  std::lock_guard guard(_shared->lock);
  return _shared->running;
}

int HttpTransport::waiting() const {
  std::lock_guard guard(_shared->lock);
  return static_cast<int>(_shared->pending.size());
}

// Works on bytes, so a space becomes "%20" and "é" in UTF-8 becomes "%C3%A9". The unsigned type
// keeps the index into kHex within 0 to 15 for bytes above 127.
std::string HttpTransport::UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}
