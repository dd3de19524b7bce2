/*
 * Checks how a reply body is split into typed messages and how request URLs and bodies are
 * spelled, by calling the functions directly, without a server or an engine. Decoding runs against
 * a mapping with a single op code, so both mapped and unmapped elements are covered. A LogRecorder
 * created before the call collects the lines that decoding writes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/BasedGameHttpService.h"
#include "net/HttpTransport.h"
#include "net/NetMessages.h"
#include "net/NetTestSupport.h"

namespace {

const TwoWayMessageMapping& PongMapping() {
  static TwoWayMessageMapping mapping;
  // The comma expression turns the call into a bool, so the static initializer fills the mapping
  // once, on the first use.
  static const bool filled = (mapping.AddMapping<Ping, Pong>("pong"), true);
  (void)filled;
  return mapping;
}

}  // namespace

TEST(DecodeMessages, KeepsTheElementsWithTypeAndDataInOrder) {
  LogRecorder log;
  const auto received = BasedGameHttpService::DecodeMessages(
      R"([{"type":"pong","data":{"score":7}}, {"type":"nodata"}, {"data":{}}, 5,
          {"type":"raw","data":[1,2]}])",
      PongMapping());
  ASSERT_TRUE(received);
  // Three of the five elements drop out: one lacks data, one lacks a type, and 5 is no object.
  ASSERT_EQ(received->size(), 2u);
  EXPECT_EQ((*received)[0].message.type, "pong");
  EXPECT_EQ(std::any_cast<Pong>((*received)[0].message.data).score, 7);
  EXPECT_EQ((*received)[0].dataText, R"({"score":7})");
  EXPECT_EQ((*received)[1].message.type, "raw");
  // An op code without a class is still delivered, as raw JSON, and only logged as not found.
  EXPECT_EQ(std::any_cast<nlohmann::json>((*received)[1].message.data), nlohmann::json::parse("[1,2]"));
  EXPECT_EQ(log.StartingWith("[HTTP] Not found"),
            (std::vector<std::string>{"[HTTP] Not found sc messageClass opCode = raw"}));
}

TEST(DecodeMessages, ABodyThatCannotBeDecodedGivesNothingAtAll) {
  struct Case {
    const char* body;
    const char* why;
  };
  for (const Case& c : {Case{"<html>oops</html>", "parse error"}, Case{"", "parse error"},
                        Case{R"({"type":"pong","data":{}})", "not a JSON array"},
                        // One bad element spoils the batch: nothing of it is dispatched.
                        Case{R"([{"type":"raw","data":1},{"type":"pong","data":{"score":"many"}}])", "score"}}) {
    SCOPED_TRACE(c.body);
    LogRecorder log;
    EXPECT_FALSE(BasedGameHttpService::DecodeMessages(c.body, PongMapping()));
    const auto errors = log.StartingWith("[HTTP] DecodeMessages Error. ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
  }
}

TEST(RequestText, UrlAndBodyFollowTheWireFormat) {
  EXPECT_EQ(HttpTransport::UrlEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
  // The token is inserted as given, so a caller has to encode it first; among the types the & is
  // escaped while the separating commas stay.
  EXPECT_EQ(BasedGameHttpService::BuildUrl("http://h/game", "t%26", std::string("a,b&,c")),
            "http://h/game?accessToken=t%26&msgtype=a,b%26,c");
  EXPECT_EQ(BasedGameHttpService::BuildUrl("http://h/game?v=2", "****", std::nullopt),
            "http://h/game?v=2&accessToken=****");
  // The op code is escaped as a JSON string, whereas the data text is embedded as JSON and not
  // quoted again.
  EXPECT_EQ(nlohmann::json::parse(BasedGameHttpService::BuildBody({{"a", "{}"}, {"b\"", R"({"n":1})"}})),
            nlohmann::json::parse(R"([{"type":"a","data":{}},{"type":"b\"","data":{"n":1}}])"));
}
