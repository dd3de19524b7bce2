/*
 * Checks the development server twice over: as a plain function from request text to reply text,
 * and as a live HTTP peer of a running game. The live test binds a port, serves it from a second
 * thread, and steps a game that was given the server's address until its "hello_ack" listener has
 * fired. A guard object stops the server and joins the thread however the test leaves its scope.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/DevServer.h"
#include "app/DevServerCfg.h"
#include "app/ServerHello.h"
#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "env/AppProperties.h"
#include "net/IMessageDispatcher.h"
#include "support/LogRecorder.h"
#include "support/TestGame.h"

namespace {

TEST(DevServer, AcknowledgesEveryEnvelopeInOrder) {
  EXPECT_EQ(DevServer::Echo(R"([{"type":"hello","data":{"v":"1.0","n":2}},{"type":"bye"},{"type":"x","data":[1]}])"),
            R"([{"type":"hello_ack","data":{"v":"1.0","n":2}},{"type":"bye_ack","data":null},)"
            R"({"type":"x_ack","data":[1]}])");
  EXPECT_EQ(DevServer::Echo("[]"), "[]");
  // Each text breaks a different rule: nothing at all, no JSON, an object instead of an array, an
  // envelope without a type, and a type that is not a string.
  for (const char* bad : {"", "not json", R"({"type":"a"})", R"([{"data":1}])", R"([{"type":5,"data":1}])"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DevServer::Echo(bad), std::invalid_argument);
  }
}

// What `gobble serve` and `gobble --dev --server URL` do together, in one process.
TEST(DevServer, TheGameSaysHelloAtStartAndHearsTheAcknowledgement) {
  LogRecorder log;
  DevServer server;
  // Port 0 lets the system pick a free port, so a port already in use cannot fail the test; the
  // number returned goes into the game's URL.
  const int port = server.Bind(0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.Listen(); });
  // Whatever the game throws, the server thread is stopped and joined before the test ends.
  struct Joined {
    DevServer& server;
    std::thread& thread;
    ~Joined() {
      // Stop has to come before join, because the thread only ends once Listen returns. Without
      // the join, destroying a joinable std::thread would terminate the process.
      server.Stop();
      thread.join();
    }
  } joined{server, serving};
  while (!server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  {
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/game";
    TestGame game(1, AdsProvider::Noop, [&] { DevServerCfg::Install(url); });
    std::vector<ServerHello> acks;
    game.Get<IMessageDispatcher>()->AddListener("hello_ack", [&](const zub::IEvent& event) {
      if (const auto* ack = event.DataAs<ServerHello>()) acks.push_back(*ack);
    });
    // The reply comes from another thread in real time, so the game is stepped with short sleeps
    // for up to ten seconds; after that the size check below fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (acks.empty() && std::chrono::steady_clock::now() < deadline) {
      game.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The server echoes what the game sent: its own version and platform.
    const auto properties = game.Get<AppProperties>();
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_FALSE(acks[0].version.empty());
    EXPECT_EQ(acks[0].version, properties->versionName.value_or(""));
    EXPECT_EQ(acks[0].platform, properties->runtimePlatform.value_or(""));
    EXPECT_FALSE(acks[0].platform.empty());
    // The server's own log line shows that the greeting really travelled as an HTTP request.
    EXPECT_TRUE(log.HasPrefix("[Serve] POST /game msgtype=hello "));
    // The game itself goes on as ever.
    game.OpenGame(1);
    game.StartGame(1);
    game.StepSeconds(1);
    EXPECT_TRUE(game.Saw(AppEventType::MissionStart));
  }
}

}  // namespace
