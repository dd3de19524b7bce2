#include "app/DevServer.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/log/Log.h"

namespace {

constexpr const char* kHost = "127.0.0.1";

// Request texts go into one log line: a decoded line break must not start a line of its own.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return text;
}

}  // namespace

DevServer::DevServer() : _server(std::make_unique<httplib::Server>()) {
  _server->set_payload_max_length(kMaxBodyBytes);
  _server->Post(".*", [](const httplib::Request& request, httplib::Response& response) {
    const std::string msgtype = request.has_param("msgtype") ? request.get_param_value("msgtype") : "-";
    try {
      response.set_content(Echo(request.body), "application/json");
      response.status = 200;
    } catch (const std::invalid_argument& e) {
      response.status = 400;
      response.set_content(nlohmann::json{{"error", e.what()}}.dump(), "application/json");
    } catch (const std::exception& e) {
      response.status = 500;
      response.set_content(nlohmann::json{{"error", e.what()}}.dump(), "application/json");
    }
    engine::Log::Info("[Serve] POST " + OneLine(request.path) + " msgtype=" + OneLine(msgtype) + " " +
                      std::to_string(request.body.size()) + " bytes -> " + std::to_string(response.status));
  });
}

DevServer::~DevServer() { Stop(); }

int DevServer::Bind(int port) {
  const int bound = port == 0 ? _server->bind_to_any_port(kHost) : (_server->bind_to_port(kHost, port) ? port : -1);
  if (bound < 0) {
    engine::Log::Error("[Serve] cannot listen on " + std::string(kHost) + ":" + std::to_string(port));
    return -1;
  }
  _bound = true;
  return bound;
}

void DevServer::Listen() {
  if (_bound) _server->listen_after_bind();
}

void DevServer::Stop() { _server->stop(); }

bool DevServer::IsRunning() const { return _server->is_running(); }

std::string DevServer::Echo(const std::string& body) {
  // Ordered, so that the data comes back as it was written and an acknowledgement reads
  // {"type": ..., "data": ...}.
  using Json = nlohmann::ordered_json;
  Json envelopes;
  try {
    envelopes = Json::parse(body);
  } catch (const Json::parse_error& e) {
    throw std::invalid_argument(std::string("the body is not JSON: ") + e.what());
  }
  if (!envelopes.is_array()) throw std::invalid_argument("the body is not a JSON array of envelopes");
  Json acks = Json::array();
  for (const auto& envelope : envelopes) {
    if (!envelope.is_object() || !envelope.contains("type") || !envelope["type"].is_string()) {
      throw std::invalid_argument("an envelope has no text \"type\": " + envelope.dump());
    }
    Json ack = Json::object();
    ack["type"] = envelope["type"].get<std::string>() + "_ack";
    ack["data"] = envelope.contains("data") ? envelope["data"] : Json(nullptr);
    acks.push_back(std::move(ack));
  }
  return acks.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int DevServer::Run(int port) {
  // The signals are taken by one thread of ours; every other thread (the server's pool
  // included) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  DevServer server;
  const int bound = server.Bind(port);
  if (bound < 0) {
    std::fprintf(stderr, "gobble: cannot listen on %s:%d (in use?)\n", kHost, port);
    return 1;
  }
  std::atomic<bool> listenDone{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // A stop that comes before the serving loop runs is lost: repeat it until the loop ends.
    while (!listenDone.load()) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  engine::Log::Info("[Serve] listening on http://" + std::string(kHost) + ":" + std::to_string(bound) +
                    "/game (Ctrl-C stops)");
  server.Listen();
  listenDone = true;
  // The server may end without a signal (an accept failure): wake the waiter ourselves.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  engine::Log::Info("[Serve] stopped");
  return 0;
}
