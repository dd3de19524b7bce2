#pragma once
// Shared by the messaging tests: a real HTTP server on an ephemeral port of 127.0.0.1 whose
// answer each test chooses, a thread-safe recorder of log lines, and a headless engine with
// the main-thread dispatcher, stepped until something happened or a deadline passed.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "runtime/Loom.h"
#include "support/LogRecorder.h"

struct SeenRequest {
  std::string path;
  std::string accessToken;
  std::string msgtype;
  bool hasMsgtype = false;
  std::string body;
  std::string contentType;
};

class LocalServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // Answers 200 with an empty JSON array until the test says otherwise.
  LocalServer() {
    _server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Handler handler;
      {
        std::lock_guard lock(_lock);
        _seen.push_back({request.path, request.get_param_value("accessToken"), request.get_param_value("msgtype"),
                         request.has_param("msgtype"), request.body, request.get_header_value("Content-Type")});
        handler = _handler;
      }
      _arrived.notify_all();
      if (handler) {
        handler(request, response);
      } else {
        response.set_content("[]", "application/json");
      }
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() before the loop runs would be lost, and the destructor would wait forever.
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    ReleaseHeld();
    _server.stop();
    _thread.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string Url(const std::string& path = "/game") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

  void Answer(Handler handler) {
    std::lock_guard lock(_lock);
    _handler = std::move(handler);
  }
  void AnswerWith(int status, std::string body) {
    Answer([status, body](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    });
  }
  // The handler waits (at most `limit`) until the test ends: a server that never answers.
  void Hold(std::chrono::milliseconds limit) {
    Answer([this, limit](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(_lock);
      _released.wait_for(lock, limit, [this] { return _release; });
      response.set_content("[]", "application/json");
    });
  }
  void ReleaseHeld() {
    {
      std::lock_guard lock(_lock);
      _release = true;
    }
    _released.notify_all();
  }

  std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(_lock);
    return _seen;
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _lock;
  std::condition_variable _arrived;
  std::condition_variable _released;
  bool _release = false;
  Handler _handler;
  std::vector<SeenRequest> _seen;
};

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(Loom::Instance(), nullptr); }

  // Frames of 1/30 s, with a short real pause between them so that workers get on, until
  // `done` holds or `limit` of real time has passed. True when `done` held.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      engine.Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void StepSeconds(float seconds) {
    for (float t = 0; t < seconds; t += engine.frameStep()) engine.Step();
  }

  engine::Engine engine;
  LogRecorder log;
};
