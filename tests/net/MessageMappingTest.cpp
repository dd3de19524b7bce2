/*
 * Checks the tables that tie op codes to message classes in both directions, and the conversion of
 * described records to and from JSON. The mappings are filled in order, since an earlier entry
 * decides whether a later one is accepted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/MessageClass.h"
#include "net/MessageMapping.h"
#include "net/NetMessages.h"
#include "net/NetTestSupport.h"
#include "net/TwoWayMessageMapping.h"

TEST(MessageMapping, KeepsBothDirectionsInStepAndRefusesSecondMappings) {
  LogRecorder log;
  MessageMapping mapping;
  mapping.AddMapping<Ping>("ping");
  mapping.AddMapping<Pong>("ping");   // op code taken
  mapping.AddMapping<Ping>("ping2");  // class taken
  mapping.AddMapping<Pong>("");       // no op code
  // A void class means there is none to map; like the empty op code, it is ignored without a log
  // line.
  mapping.AddMapping("pong", MessageClass::Of<void>());

  ASSERT_TRUE(mapping.GetMessageType("ping"));
  EXPECT_EQ(mapping.GetMessageType("ping")->type(), std::type_index(typeid(Ping)));
  EXPECT_EQ(mapping.GetOpCode(typeid(Ping)), "ping");
  // Pong was refused under "ping", and a refused pair must leave no half entry in the other
  // direction.
  EXPECT_FALSE(mapping.GetOpCode(typeid(Pong)));
  EXPECT_FALSE(mapping.GetMessageType("ping2"));
  EXPECT_FALSE(mapping.GetMessageType("pong"));
  EXPECT_EQ(log.StartingWith("[MessageMapping]"),
            (std::vector<std::string>{"[MessageMapping] AddMapping opCode exists: ping",
                                      "[MessageMapping] AddMapping messageType exists: Ping"}));
}

TEST(MessageMapping, TwoWayAddsTheOpCodeToEachSideThatHasAClass) {
  TwoWayMessageMapping mapping;
  mapping.AddMapping<Ping, Pong>("ping");
  // With void on the sending side only the receiving table gets an entry.
  mapping.AddMapping<void, Stray>("stray");
  EXPECT_EQ(mapping.CsMapping.GetOpCode(typeid(Ping)), "ping");
  EXPECT_EQ(mapping.ScMapping.GetMessageType("ping")->type(), std::type_index(typeid(Pong)));
  EXPECT_FALSE(mapping.CsMapping.GetMessageType("stray"));
  EXPECT_TRUE(mapping.ScMapping.GetMessageType("stray"));
}

TEST(MessageClass, WritesAndReadsDescribedRecordsByMemberName) {
  const MessageClass ping = MessageClass::Of<Ping>();
  EXPECT_EQ(ping.Write(std::any(Ping{"zorb", 3})), nlohmann::json::parse(R"({"name":"zorb","level":3})"));

  // The missing name keeps its default, the unknown member is ignored, and the numeric string "12"
  // becomes 12.
  const Ping read = std::any_cast<Ping>(ping.Read(nlohmann::json::parse(R"({"level":"12","extra":true})")));
  EXPECT_EQ(read.name, "");
  EXPECT_EQ(read.level, 12);

  EXPECT_THROW(ping.Read(nlohmann::json::parse(R"({"level":"high"})")), zub::ConversionError);
  EXPECT_THROW(ping.Read(nlohmann::json::parse("[1]")), zub::ConversionError);
}
