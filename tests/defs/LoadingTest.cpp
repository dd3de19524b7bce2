/*
 * Checks how definition text becomes typed tables and what happens when it cannot. Most tests take
 * a minimal valid document, change one part of it and load it, then look at the tables or at the
 * error text. Loading from text reports failure by an exception, while loading from the resource
 * logs a missing file and returns. The last tests call the JSON conversion helpers directly, to
 * pin which values convert and which are refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "DefsTestSupport.h"
#include "defs/DefinitionError.h"
#include "defs/GameDefManager.h"
#include "defs/JsonValueUtils.h"
#include "defs/NullValueError.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"

namespace {

// Returns the error text, or "loaded" when nothing was thrown, so a case that loads unexpectedly
// shows up as a mismatch. Exceptions of another type pass through and fail the test.
std::string LoadError(const nlohmann::json& metadata) {
  GameDefManager defs;
  try {
    defs.InitializeFromText(metadata.dump(), "Config/metadata");
  } catch (const DefinitionError& e) {
    return e.what();
  }
  return "loaded";
}

// Lets a DefinitionError escape, so a test that expects good data fails at once when the load
// does.
GameDefManager Load(const nlohmann::json& metadata) {
  GameDefManager defs;
  defs.InitializeFromText(metadata.dump(), "Config/metadata");
  return defs;
}

TEST(LoadingTest, OptionIdAsTextReadsAsIntegerAndValueKeepsItsJsonType) {
  auto metadata = MinimalMetadata();
  // In nlohmann's brace lists, a list made up of pairs that start with a text becomes an object,
  // and other lists become arrays. This is therefore an array of two row objects.
  metadata["options"] = {{{"id", "2001"}, {"value", 4}}, {{"id", 3002}, {"value", "1.25"}}};
  GameDefManager defs = Load(metadata);
  const auto& options = *defs.rawDefMetadataLib()->options;
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].id, 2001);
  // The id is a typed integer member, so the text "2001" is converted. The value stays as written:
  // 4 remains a number and "1.25" remains a text.
  EXPECT_EQ(options[0].value, zub::Value(4));
  EXPECT_EQ(options[1].value, zub::Value("1.25"));
}

TEST(LoadingTest, StringCodeGivenAsNumberBecomesItsText) {
  auto metadata = MinimalMetadata();
  metadata["strings"] = {{{"code", 12}, {"enValue", "Twelve"}}};
  GameDefManager defs = Load(metadata);
  EXPECT_EQ((*defs.GetStringItems())[0].code, "12");
  EXPECT_EQ((*defs.GetStringItems())[0].enValue, "Twelve");
}

TEST(LoadingTest, EachOptionRowGetsItsOwnJsonRowAttached) {
  auto metadata = MinimalMetadata();
  // The third row has an unknown member and no value. It still gets a row of its own, so the rows
  // after such an entry would not shift against their JSON.
  metadata["options"] = {{{"id", 2001}, {"value", 3}}, {{"id", 3002}, {"value", 1.5}}, {{"id", 3003}, {"note", "x"}}};
  GameDefManager defs = Load(metadata);
  const auto& options = *defs.rawDefMetadataLib()->options;
  // This has to stop the test on a mismatch, because the loop below uses the same index for the
  // tables and for the JSON.
  ASSERT_EQ(options.size(), 3u);
  for (size_t i = 0; i < options.size(); ++i) {
    ASSERT_TRUE(options[i].SourceData) << i;
    EXPECT_EQ(*options[i].SourceData, metadata["options"][i]) << i;
  }
  // The library object carries the whole document, not just a section of it.
  ASSERT_TRUE(defs.rawDefMetadataLib()->SourceData);
  EXPECT_EQ(*defs.rawDefMetadataLib()->SourceData, metadata);
}

TEST(LoadingTest, OptionalSectionsMayBeAbsent) {
  GameDefManager defs = Load(MinimalMetadata());
  const RawDefMetadataLib& lib = *defs.rawDefMetadataLib();
  EXPECT_FALSE(lib.options || lib.props || lib.npcs || lib.missions || lib.balls || lib.ballSizes || lib.playerLevels ||
               lib.strings);
  // An absent strings section gives a null pointer, not an empty list, so callers have to check
  // before they iterate.
  EXPECT_EQ(defs.GetStringItems(), nullptr);
  EXPECT_EQ(defs.alienDefs().size(), 15u);
}

TEST(LoadingTest, AbsentRequiredSectionLeavesAnEmptyTable) {
  auto metadata = MinimalMetadata();
  metadata.erase("alienLottery");
  GameDefManager defs = Load(metadata);
  // Unlike the optional sections above, this table exists and is empty. A draw from it gives 0,
  // which callers have to expect.
  EXPECT_TRUE(defs.alienLotteryDefs().empty());
  EXPECT_EQ(defs.GetRandomStartAlienLevel(), 0);
}

// Bad rows stop loading with one line that says where.
TEST(LoadingTest, BadInputNamesFileSectionRowAndMember) {
  // The spoil function damages a fresh valid document, so a case contains just its own fault. The
  // expected text is the beginning of the message.
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    std::string expected;
  };
  // The number in brackets is the zero-based position in the section, while the id comes from the
  // row's own JSON: aliens[12] is the row with id 13. Because the id is taken as written, it can
  // be shown even when it is the member that cannot be read, as with 2001.5. A line break in it is
  // escaped.
  const std::vector<Case> cases = {
      {"missing required integer", [](auto& m) { m["aliens"][12].erase("eatExp"); },
       "Config/metadata: aliens[12] (id 13): member \"eatExp\" is missing"},
      {"null required integer", [](auto& m) { m["aliens"][0]["level"] = nullptr; },
       "Config/metadata: aliens[0] (id 1): member \"level\" is null"},
      {"integer text that is no integer", [](auto& m) { m["aliens"][2]["eatScore"] = "many"; },
       "Config/metadata: aliens[2] (id 3): member \"eatScore\" is not an integer"},
      {"fractional integer", [](auto& m) { m["alienGroup"][0]["score"] = 1.5; },
       "Config/metadata: alienGroup[0] (id 1): member \"score\" is not an integer"},
      {"id with a line break", [](auto& m) { m["aliens"][1]["id"] = "2\nerror: forged"; },
       "Config/metadata: aliens[1] (id 2\\nerror: forged): member \"id\" is not an integer"},
      {"speed that is no number", [](auto& m) { m["aliens"][4]["speed"] = "fast"; },
       "Config/metadata: aliens[4] (id 5): member \"speed\" is not a number"},
      {"createArea without comma", [](auto& m) { m["createLimit"][1]["createArea"] = "3"; },
       "Config/metadata: createLimit[1] (id 2): member \"createArea\" is not valid"},
      {"createArea missing", [](auto& m) { m["createLimit"][0].erase("createArea"); },
       "Config/metadata: createLimit[0] (id 1): member \"createArea\" is missing"},
      {"weight that is no integer", [](auto& m) { m["createLimit"][0]["weight_1"] = "x"; },
       "Config/metadata: createLimit[0] (id 1): member \"weight_1\" is not an integer"},
      {"fractional option id",
       [](auto& m) {
         m["options"] = {{{"id", 2001.5}, {"value", 1}}};
       },
       "Config/metadata: options[0] (id 2001.5): member \"id\": cannot read"},
      {"boolean into a text",
       [](auto& m) {
         // These rows have no id, so the message names just the position. The first row is fine
         // and moves the fault to index 1.
         m["strings"] = {{{"code", "a"}}, {{"code", true}}};
       },
       "Config/metadata: strings[1]: member \"code\": cannot read"},
      {"row that is no object", [](auto& m) { m["alienLottery"][1] = 7; },
       "Config/metadata: alienLottery[1]: row is number, not an object"},
      {"section that is no array",
       [](auto& m) {
         // A single pair that starts with a text makes an object here, {"id": 1}, which is what
         // the case needs in place of an array.
         m["npcs"] = {{"id", 1}};
       },
       "Config/metadata: npcs: section is object, not an array"},
      {"spawn weights past the int range",
       [](auto& m) {
         // The first weight alone is the largest int and still fits. Adding 1 goes beyond it, so
         // the message blames weight_2, the member that crossed the limit.
         m["createLimit"][2]["weight_1"] = 2147483647;
         m["createLimit"][2]["weight_2"] = 1;
       },
       "Config/metadata: createLimit[2] (id 3): member \"weight_2\" brings the row's total weight beyond 2147483647"},
      {"lottery weights past the int range", [](auto& m) { m["alienLottery"][1]["alienWeight"] = 2147483647; },
       "Config/metadata: alienLottery[1] (id 2): member \"alienWeight\" brings the lottery's total weight beyond "
       "2147483647"},
  };
  for (const auto& c : cases) {
    auto metadata = MinimalMetadata();
    c.spoil(metadata);
    const std::string error = LoadError(metadata);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // Text after the expected part is allowed.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.name << ": " << error;
    // A message has to stay on one line even when the data contains a line break, as the id in the
    // "id with a line break" case does.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
}

TEST(LoadingTest, FailedLoadKeepsThePreviousTables) {
  GameDefManager defs = Load(MinimalMetadata());
  auto broken = MinimalMetadata();
  broken["aliens"][3].erase("level");
  // The failed load has to leave the manager as it was. The 15 rows of the first load are still
  // there, so the tables cannot be emptied or replaced before the new text has been accepted.
  EXPECT_THROW(defs.InitializeFromText(broken.dump(), "Config/metadata"), DefinitionError);
  EXPECT_EQ(defs.alienDefs().size(), 15u);
}

TEST(LoadingTest, TextThatIsNotJsonNamesTheFile) {
  GameDefManager defs;
  // This is well-formed JSON nested 60000 arrays deep. It has to end in the same reported error as
  // broken text, so the loader has to limit the depth.
  const std::string deep =
      R"({"options": [{"id": 2001, "value": )" + std::string(60000, '[') + std::string(60000, ']') + "}]}";
  // The texts fail in different ways: an unclosed array, no JSON, nothing at all, a number beyond
  // the range of a double, and too much nesting. The parser reports the number 1e999 with another
  // exception type than a syntax error, so the loader has to turn both into a DefinitionError.
  for (const std::string& text : {std::string("{\"aliens\": ["), std::string("not json"), std::string(),
                                  std::string("{\"aliens\": 1e999}"), deep}) {
    try {
      defs.InitializeFromText(text, "Config/metadata");
      ADD_FAILURE() << text.substr(0, 40);
    } catch (const DefinitionError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Config/metadata: not valid JSON", 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
  }
  // This text is valid JSON, but its root is an array and not an object, so it is refused too.
  EXPECT_THROW(defs.InitializeFromText("[1, 2]", "Config/metadata"), DefinitionError);
  // One manager went through all the failed attempts, and none of them marked it as loaded.
  EXPECT_FALSE(defs.IsLoaded());
}

TEST(LoadingTest, MenuShowIsTrueOnlyForPresentOne) {
  auto metadata = MinimalMetadata();
  // The rows cover the number 1, another number, the text "1" and, in the fourth row, no member at
  // all. The flag is not a test for non-zero: 2 gives false.
  metadata["aliens"][0]["menuShow"] = 1;
  metadata["aliens"][1]["menuShow"] = 2;
  metadata["aliens"][2]["menuShow"] = "1";
  GameDefManager defs = Load(metadata);
  const auto& aliens = defs.alienDefs();
  EXPECT_TRUE(aliens[0].menuShow);
  EXPECT_FALSE(aliens[1].menuShow);
  EXPECT_TRUE(aliens[2].menuShow);
  EXPECT_FALSE(aliens[3].menuShow);
  EXPECT_FLOAT_EQ(aliens[0].speedMulit, 0.95f);
}

TEST(LoadingTest, InitializeReadsTheResourceAndDumpsOnlyInDevelopmentBuilds) {
  TempDir assets;
  assets.Write("Config/metadata", MinimalMetadata().dump());
  // The assets directory and the build flag are global, so both are saved here and put back at the
  // end for the tests that follow.
  const std::string previousAssets = engine::Resources::AssetsDir();
  const bool previousDev = engine::Device::IsDevelopmentBuild();
  engine::Resources::SetAssetsDir(assets.Path());
  for (bool dev : {false, true}) {
    engine::Device::SetDevelopmentBuild(dev);
    // A recorder for each round keeps the dump of one build kind out of the count of the other.
    LogRecorder log;
    GameDefManager defs;
    defs.Initialize();
    EXPECT_TRUE(defs.IsLoaded());
    EXPECT_EQ(log.CountStartingWith(engine::LogLevel::Info, "[Metadata] Dump \n"), dev ? 1u : 0u) << dev;
    if (dev) {
      // The minimal document has no props section, so its table is dumped as null.
      EXPECT_NE(log.Lines().back().find("#################  PropDef ################# \nnull\n\n"), std::string::npos);
    }
  }
  engine::Device::SetDevelopmentBuild(previousDev);
  engine::Resources::SetAssetsDir(previousAssets);
}

TEST(LoadingTest, MissingResourceLogsAnErrorAndLoadsNothing) {
  TempDir assets;
  const std::string previousAssets = engine::Resources::AssetsDir();
  engine::Resources::SetAssetsDir(assets.Path());
  LogRecorder log;
  GameDefManager defs;
  defs.Initialize();
  // The directory is restored before the expectations, since the rest of the test no longer needs
  // it.
  engine::Resources::SetAssetsDir(previousAssets);
  // Initialize returns normally when the resource is missing, so callers have to ask IsLoaded or
  // look for a null library.
  EXPECT_FALSE(defs.IsLoaded());
  EXPECT_EQ(defs.rawDefMetadataLib(), nullptr);
  EXPECT_EQ(log.CountStartingWith(engine::LogLevel::Error, "[GameDefManager] definition resource not found"), 1);
}

TEST(JsonValueUtilsTest, ToInt32ReadsTheValueText) {
  // A JSON null and a bare nullptr raise an error type of their own, apart from a value that is
  // present but does not convert.
  EXPECT_THROW(JsonValueUtils::ToInt32(nlohmann::json(nullptr)), NullValueError);
  EXPECT_THROW(JsonValueUtils::ToInt32(nullptr), NullValueError);
  // Conversion works on the text of the value. Surrounding spaces are accepted, but "7.5" is
  // refused, not cut to 7, and true does not count as 1.
  EXPECT_EQ(JsonValueUtils::ToInt32(nlohmann::json(" 42 ")), 42);
  EXPECT_EQ(JsonValueUtils::ToInt32(nlohmann::json(7)), 7);
  EXPECT_THROW(JsonValueUtils::ToInt32(nlohmann::json("7.5")), zub::ConversionError);
  EXPECT_THROW(JsonValueUtils::ToInt32(nlohmann::json(true)), zub::ConversionError);
}

TEST(JsonValueUtilsTest, RegisteredConversionsByJsonKindAndMemberType) {
  // The conversions checked below have to be registered before Import can use them.
  JsonValueUtils::RegisterCustomImporter();
  using zub::TypeId;
  using zub::Value;
  struct Case {
    nlohmann::json json;
    TypeId target;
    Value expected;
  };
  // Two results are easy to break. The text "abc" gives 0 for Int32, but is an error for Int64,
  // Float and Double in the list further down. The number 4294967298 is 2 to the power of 32 plus
  // 2, and an Int32 keeps the low 32 bits, so the result is 2 and not an error.
  const std::vector<Case> converting = {
      {7, TypeId::String, Value("7")},
      {int64_t{5000000000}, TypeId::String, Value("5000000000")},
      {2.5, TypeId::String, Value("2.5")},
      {"2.5", TypeId::Double, Value(2.5)},
      {"abc", TypeId::Int32, Value(0)},
      {"12", TypeId::Int32, Value(12)},
      {"5000000000", TypeId::Int64, Value(int64_t{5000000000})},
      {"0.25", TypeId::Float, Value(0.25f)},
      {int64_t{4294967298}, TypeId::Int32, Value(2)},
      {3, TypeId::Int64, Value(int64_t{3})},
      {0.5, TypeId::Float, Value(0.5f)},
      {"x", TypeId::Other, Value("x")},
  };
  for (const auto& c : converting) {
    EXPECT_EQ(JsonValueUtils::Import(c.json, c.target), c.expected) << c.json.dump();
  }
  // The number 2.5 is refused for Int32 instead of being rounded, and a boolean does not turn into
  // text.
  const std::vector<std::pair<nlohmann::json, TypeId>> failing = {
      {2.5, TypeId::Int32},    {"abc", TypeId::Double}, {"abc", TypeId::Int64},
      {"abc", TypeId::Float},  {true, TypeId::String},  {nlohmann::json::array(), TypeId::Int32},
      {nullptr, TypeId::Int32}};
  for (const auto& [json, target] : failing) {
    EXPECT_THROW(JsonValueUtils::Import(json, target), zub::ConversionError) << json.dump();
  }
}

TEST(JsonValueUtilsTest, CopyPropertiesMatchesNamesIgnoringCaseWhenAsked) {
  // The keys differ from the member names in different ways: "ID" and "Type" by case, "unknown"
  // altogether. The null description must not make the copy fail.
  nlohmann::json row = {{"ID", 4}, {"Type", "2"}, {"name", "BigProp"}, {"unknown", 1}, {"description", nullptr}};
  PropDef strict;
  JsonValueUtils::CopyProperties(row, strict, false);
  // With exact matching, "ID" and "Type" find no member, so both numbers stay 0 while the name is
  // copied.
  EXPECT_EQ(strict.id, 0);
  EXPECT_EQ(strict.type, 0);
  EXPECT_EQ(strict.name, "BigProp");
  PropDef loose;
  JsonValueUtils::CopyProperties(row, loose, true);
  EXPECT_EQ(loose.id, 4);
  // The text "2" is converted on the way, since the member is a number.
  EXPECT_EQ(loose.type, 2);
}

}  // namespace
