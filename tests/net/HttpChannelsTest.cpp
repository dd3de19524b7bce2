/*
 * Drives the three HTTP message channels end to end: a test sends messages through a service taken
 * from an injection context, steps the engine until an answer is logged or dispatched, and
 * compares what a local server received, what listeners got and which lines were logged. Install
 * must run before a test uses the fixture's service or dispatcher, and listeners, server answers
 * and timeouts are set before the send. The server answers on its own threads, while listeners are
 * expected on the thread that steps the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "env/AppProperties.h"
#include "net/AccessTokenHolder.h"
#include "net/GameHttpService.h"
#include "net/GameHttpService2.h"
#include "net/IGameHttpService.h"
#include "net/IMessageChannel.h"
#include "net/MessageDispatcher.h"
#include "net/NetMessages.h"
#include "net/NetTestSupport.h"
#include "net/NetworkCfg.h"
#include "net/OpOnUpdateHttpService.h"
#include "net/SimpleMessageSender.h"
#include "zub/Context.h"

namespace {

using namespace std::chrono_literals;

enum class Channel { Batching, PerMessage, PerMessageAsync };

// Used in traces and as the suffix of the parameterized test names, so each result must be a valid
// identifier part.
const char* Name(Channel channel) {
  switch (channel) {
    case Channel::Batching:
      return "OpOnUpdateHttpService";
    case Channel::PerMessage:
      return "GameHttpService";
    case Channel::PerMessageAsync:
      return "GameHttpService2";
  }
  return "?";
}

// One dispatched event, with the thread its listener ran on, so that a test can check where the
// dispatch happened.
struct Delivery {
  std::string opCode;
  std::any data;
  std::thread::id thread;
};

// Members are destroyed in reverse order, so the fixture lets go of the service and the context
// before the server stops.
class ChannelTest : public NetTest {
 protected:
  // The token is static state; left set, it would show up in the requests of later tests.
  void TearDown() override { AccessTokenHolder::SetAccessToken(std::nullopt); }

  // The context as NetworkCfg leaves it; another channel replaces the batching one when asked.
  void Install(Channel channel = Channel::Batching) {
    auto properties = std::make_shared<AppProperties>();
    properties->gameServiceUrl = server.Url();
    context.GetInjectionBinder().Bind<AppProperties>().ToValue(properties);
    NetworkCfg().DoContextConfig(context);
    auto& binder = context.GetInjectionBinder();
    // The replacement has to be bound before GetInstance below, which picks the service the test
    // works with. Both interfaces are named so that senders using IMessageChannel change over too.
    if (channel == Channel::PerMessage) binder.Bind<IMessageChannel, IGameHttpService>().ToSingleton<GameHttpService>();
    if (channel == Channel::PerMessageAsync) {
      binder.Bind<IMessageChannel, IGameHttpService>().ToSingleton<GameHttpService2>();
    }
    service = binder.GetInstance<IGameHttpService>();
    service->SetServiceUrl(server.Url());
    // Ping is mapped for sending only and Pong for receiving only, so a "ping" coming from the
    // server would have no class.
    binder.GetInstance<TwoWayMessageMapping>()->AddMapping<Ping, void>("ping");
    binder.GetInstance<TwoWayMessageMapping>()->AddMapping<void, Pong>("pong");
    dispatcher = binder.GetInstance<IMessageDispatcher>();
  }
  BasedGameHttpService& based() { return dynamic_cast<BasedGameHttpService&>(*service); }
  // Works on a copy of the current settings and puts it back, so settings other than these two
  // keep their values. The default body limit is 8 * 1048576 = 8388608 bytes.
  void SetTimeouts(std::chrono::milliseconds total, size_t maxBody = 8u << 20) {
    auto settings = based().transport().settings();
    settings.timeout = total;
    settings.maxResponseBytes = maxBody;
    based().transport().SetSettings(settings);
  }
  void Listen(const std::string& opCode) {
    // The listener captures the fixture and appends to deliveries without a lock, which relies on
    // dispatch staying on the test's thread.
    dispatcher->AddListener(opCode, [this](const zub::IEvent& event) {
      deliveries.push_back({event.Key().Text(), event.Data(), std::this_thread::get_id()});
    });
  }
  // Turns true for a failed exchange as well, since that logs a response line with status 0. It
  // stays true afterwards, so a test with several exchanges has to count lines instead.
  bool Answered() const { return !log.StartingWith("[HTTP] Response: ").empty(); }

  LocalServer server;
  zub::Context context;
  std::shared_ptr<IGameHttpService> service;
  std::shared_ptr<IMessageDispatcher> dispatcher;
  std::vector<Delivery> deliveries;
};

TEST_F(ChannelTest, ThreeMessagesOfOneTickTravelInOneRequestWithTheTokenEncodedAndNeverLogged) {
  Install();
  // The space, &, = and + would each change the query if they were sent unescaped.
  const std::string token = "s3cr&t tok=en+";
  AccessTokenHolder::SetAccessToken(token);
  SimpleMessageSender sender;
  sender.messageChannel = context.GetInjectionBinder().GetInstance<IMessageChannel>();

  // The three ways to send: an explicit op code, a class whose op code comes from the mapping, and
  // a bare type, which travels with an empty object as data. No step lies between them, so they
  // fall into one batch.
  sender.SendMessage(MessageObj("a", nlohmann::json{{"n", 1}}));
  sender.SendMessage(Ping{"zorb", 4});
  sender.SendType("c");
  ASSERT_TRUE(StepUntil([&] { return Answered(); }));
  StepSeconds(0.3f);  // three more ticks: nothing was left behind for a second request

  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/game");
  EXPECT_EQ(seen[0].msgtype, "a,ping,c");
  // The server has already decoded the query, so equality shows that the token was encoded exactly
  // once.
  EXPECT_EQ(seen[0].accessToken, token);
  EXPECT_EQ(seen[0].contentType, "application/json; charset=utf-8");
  EXPECT_EQ(nlohmann::json::parse(seen[0].body), nlohmann::json::parse(R"([{"type":"a","data":{"n":1}},
      {"type":"ping","data":{"name":"zorb","level":4}},{"type":"c","data":{}}])"));

  const auto requests = log.StartingWith("[HTTP] Request \nPOST ");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("/game?accessToken=****&msgtype=a,ping,c \nBody: [{"), std::string::npos) << requests[0];
  // Looks for both spellings in every line, because the encoded form would give the token away
  // just as well.
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find(HttpTransport::UrlEncode(token)), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
}

TEST_F(ChannelTest, TheConfigurationPointsTheBatchingChannelAtTheServiceUrl) {
  Install();
  auto& binder = context.GetInjectionBinder();
  // Both interfaces must lead to the same object, or messages sent through one would miss the URL
  // set on the other.
  EXPECT_EQ(dynamic_cast<OpOnUpdateHttpService*>(service.get()), binder.GetInstance<IMessageChannel>().get());
  // The service is initialized before it knows its URL, hence the null here and the separate line
  // for the URL below.
  EXPECT_EQ(log.StartingWith("[HTTP] initialize"), (std::vector<std::string>{"[HTTP] initialize _serviceUrl = null"}));
  EXPECT_EQ(log.StartingWith("[HTTP] _serviceUrl"), (std::vector<std::string>{"[HTTP] _serviceUrl = " + server.Url()}));
}

TEST_F(ChannelTest, RepliesAreDispatchedInOrderOnTheMainThreadAndElementsWithoutDataSkipped) {
  Install();
  // The second element has no data, so four elements make three deliveries.
  server.AnswerWith(200, R"([{"type":"pong","data":{"score":7}},{"type":"pong"},{"type":"ping_ack","data":"hi"},
                            {"type":"pong","data":{"score":8}}])");
  for (const char* key : {"pong", "ping_ack"}) Listen(key);
  service->SendMessage(Ping{"a", 1});
  ASSERT_TRUE(StepUntil([&] { return deliveries.size() == 3; }));

  EXPECT_EQ(deliveries[0].opCode, "pong");
  EXPECT_EQ(std::any_cast<Pong>(deliveries[0].data).score, 7);
  EXPECT_EQ(deliveries[1].opCode, "ping_ack");
  // "ping_ack" has no mapped class, so its listener receives the JSON value itself.
  EXPECT_EQ(std::any_cast<nlohmann::json>(deliveries[1].data), "hi");
  EXPECT_EQ(std::any_cast<Pong>(deliveries[2].data).score, 8);
  for (const auto& delivery : deliveries) EXPECT_EQ(delivery.thread, std::this_thread::get_id());
  EXPECT_EQ(
      log.StartingWith("[Message] Received: "),
      (std::vector<std::string>{R"([Message] Received: pong -- {"score":7})", R"([Message] Received: ping_ack -- "hi")",
                                R"([Message] Received: pong -- {"score":8})"}));
}

TEST_F(ChannelTest, AMessageWithoutAnOpCodeIsDroppedBeforeAnyRequest) {
  Install();
  service->SendMessage(Stray{1});
  // Steps past several batching ticks, so a message that was queued in spite of the missing op
  // code would have reached the server.
  StepSeconds(0.3f);
  EXPECT_TRUE(server.Seen().empty());
  EXPECT_EQ(log.StartingWith("[HTTP] not found"),
            (std::vector<std::string>{"[HTTP] not found cs opCode messageClass = Stray"}));
}

class ErrorStatusTest : public ChannelTest, public ::testing::WithParamInterface<Channel> {};

// The two engine-request channels still decode an error status; the asynchronous one stops.
TEST_P(ErrorStatusTest, A500WithAValidBodyIsDecodedByAllButTheAsyncChannel) {
  Install(GetParam());
  server.AnswerWith(500, R"([{"type":"pong","data":{"score":1}}])");
  Listen("pong");
  service->SendMessage(Ping{"a", 1});
  ASSERT_TRUE(StepUntil([&] { return Answered(); }));
  // The response line may come before the dispatch, and an unwanted delivery or a second request
  // needs some frames to show up.
  StepSeconds(0.2f);

  EXPECT_EQ(server.Seen().size(), 1u);
  EXPECT_EQ(log.StartingWith("[HTTP] Response: "),
            (std::vector<std::string>{R"([HTTP] Response: 500 -- [{"type":"pong","data":{"score":1}}])"}));
  EXPECT_EQ(log.StartingWith("[HTTP] Response Error."), (std::vector<std::string>{"[HTTP] Response Error."}));
  EXPECT_EQ(deliveries.size(), GetParam() == Channel::PerMessageAsync ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Channels, ErrorStatusTest,
                         ::testing::Values(Channel::Batching, Channel::PerMessage, Channel::PerMessageAsync),
                         [](const auto& test) { return std::string(Name(test.param)); });

TEST_F(ChannelTest, PerMessageChannelsSendAtOnceWithTheirOwnUrlForm) {
  for (Channel channel : {Channel::PerMessage, Channel::PerMessageAsync}) {
    SCOPED_TRACE(Name(channel));
    LocalServer own;
    auto properties = std::make_shared<AppProperties>();
    // Each pass builds its own context and server, so bindings, listeners and seen requests of one
    // channel cannot leak into the next.
    zub::Context local;
    local.GetInjectionBinder().Bind<AppProperties>().ToValue(properties);
    NetworkCfg().DoContextConfig(local);
    auto& binder = local.GetInjectionBinder();
    // Binding the one interface is enough here, because the messages are sent through
    // IGameHttpService directly.
    if (channel == Channel::PerMessage) binder.Bind<IGameHttpService>().ToSingleton<GameHttpService>();
    if (channel == Channel::PerMessageAsync) binder.Bind<IGameHttpService>().ToSingleton<GameHttpService2>();
    auto perMessage = binder.GetInstance<IGameHttpService>();
    perMessage->SetServiceUrl(own.Url("/one"));
    own.AnswerWith(200, R"([{"type":"x_ack","data":{}}])");
    int acks = 0;
    binder.GetInstance<IMessageDispatcher>()->AddListener("x_ack", [&] { ++acks; });

    perMessage->SendMessage(MessageObj("x", nlohmann::json::object()));
    perMessage->SendMessage(MessageObj("y", nlohmann::json::object()));
    // Each of the two requests is answered with one x_ack, so two acks mean that both round trips
    // are complete.
    ASSERT_TRUE(StepUntil([&] { return acks == 2; }));
    const auto seen = own.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/one");
    // Only GameHttpService names the message type in the URL; GameHttpService2 leaves the
    // parameter out.
    EXPECT_EQ(seen[0].hasMsgtype, channel == Channel::PerMessage);
    if (channel == Channel::PerMessage) {
      // Two requests in flight at once: either may arrive first.
      std::vector<std::string> types{seen[0].msgtype, seen[1].msgtype};
      std::sort(types.begin(), types.end());
      EXPECT_EQ(types, (std::vector<std::string>{"x", "y"}));
    }
    // Even a single message is wrapped in an array, so the body has the same shape as a batch.
    EXPECT_EQ(nlohmann::json::parse(seen[0].body).size(), 1u);
  }
  EXPECT_EQ(log.StartingWith("[HTTP] Request: ").size(), 2u);  // the async channel's own request line
}

TEST_F(ChannelTest, AServerPastTheTimeoutGivesTheTransportErrorAndNoFrameWaitsForIt) {
  Install();
  // The hold must outlast the one second timeout for the client to give up first. The server's
  // destructor releases the handler, so the test does not wait out the five seconds.
  server.Hold(5s);
  SetTimeouts(1s);
  Listen("pong");
  service->SendMessage(Ping{"a", 1});

  auto slowest = std::chrono::steady_clock::duration::zero();
  ASSERT_TRUE(StepUntil([&] {
    const auto start = std::chrono::steady_clock::now();
    // StepUntil steps the engine itself before calling this, but that step cannot be timed from
    // here, so each round runs a second one under the clock.
    engine.Step();
    slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    return Answered();
  }));
  // The request ran on a worker: no frame took anything like the second it waited.
  EXPECT_LT(slowest, 500ms);
  const auto errors = log.StartingWith("[HTTP] ");
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find("timed out") != std::string::npos; }));
  // Without an HTTP answer the status is 0 and the body is empty.
  EXPECT_EQ(log.StartingWith("[HTTP] Response: "), (std::vector<std::string>{"[HTTP] Response: 0 -- "}));
  EXPECT_TRUE(deliveries.empty());
}

TEST_F(ChannelTest, BrokenExchangesAreLoggedAndDispatchNothing) {
  struct Case {
    const char* name;
    std::function<void(LocalServer&)> arrange;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"closed mid-body",
       [](LocalServer& s) {
         s.Answer([](const httplib::Request&, httplib::Response& response) {
           // Announces 1000 bytes but writes 16, so the client sees the connection close before
           // the body is complete.
           response.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
             sink.write(R"([{"type":"pong",)", 16);
             return false;  // the server gives up with most of the body unsent
           });
         });
       },
       "[HTTP] transfer closed"},
      {"body over the limit", [](LocalServer& s) { s.AnswerWith(200, "[" + std::string(4096, ' ') + "]"); },
       "[HTTP] the response body is larger than 1024 bytes"},
      {"not JSON", [](LocalServer& s) { s.AnswerWith(200, "<html>busy</html>"); }, "[HTTP] DecodeMessages Error. "},
  };
  Install();
  // The limit of 1024 lies above the 1000 bytes announced in the first case and below the 4098 of
  // the second, so each fails for its own reason.
  SetTimeouts(2s, 1024);
  Listen("pong");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(server);
    // The recorder keeps the lines of earlier cases, so the wait is for one response line more
    // than before.
    const size_t before = log.StartingWith("[HTTP] Response: ").size();
    service->SendMessage(Ping{"a", 1});
    ASSERT_TRUE(StepUntil([&] { return log.StartingWith("[HTTP] Response: ").size() > before; }));
    StepSeconds(0.1f);
    EXPECT_FALSE(log.StartingWith(c.logged).empty());
  }
  EXPECT_TRUE(deliveries.empty());
}

TEST_F(ChannelTest, ADeadServerCostsNothingButAnErrorLine) {
  std::string deadUrl;
  {
    // Starting a server and destroying it again yields a port that was just free, so the
    // connection should be refused at once.
    LocalServer gone;
    deadUrl = gone.Url();
  }
  Install();
  service->SetServiceUrl(deadUrl);
  service->SendMessage(Ping{"a", 1});
  ASSERT_TRUE(StepUntil([&] { return Answered(); }));
  const auto lines = log.StartingWith("[HTTP] ");
  // The first letter is left out so that both "Connect" and "connect" match.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("onnect") != std::string::npos; }));
}

}  // namespace
