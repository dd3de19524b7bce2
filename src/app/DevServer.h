#pragma once
// `gobble serve`: a small game server for development. It answers the batching channel's
// POSTs (any path) by echoing each envelope back as {"type": "<op>_ack", "data": ...}, and
// logs each request as one line (never its access token). It listens on 127.0.0.1 only:
// nothing off this machine can reach it.

#include <memory>
#include <string>

namespace httplib {
class Server;
}

class DevServer {
 public:
  static constexpr int kDefaultPort = 8088;
  // Bodies above this are refused (413).
  static constexpr size_t kMaxBodyBytes = 1u << 20;

  DevServer();
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // 0 picks a free port. The bound port, or -1 (with a log line) when it cannot bind.
  int Bind(int port);
  // Serves until Stop(); returns at once when not bound.
  void Listen();
  // Any thread.
  void Stop();
  bool IsRunning() const;

  // The answer to one request body: the acknowledgements as a JSON array. Throws
  // std::invalid_argument, saying what is wrong, for a body that is not an array of envelopes.
  static std::string Echo(const std::string& body);

  // The tool: binds, prints where it listens, serves until SIGINT or SIGTERM. Exit code.
  static int Run(int port);

 private:
  std::unique_ptr<httplib::Server> _server;
  bool _bound = false;
};
