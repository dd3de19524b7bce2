#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "DefsTestSupport.h"
#include "defs/CheckData.h"

namespace {

nlohmann::json FullStrings() {
  nlohmann::json row = {{"code", "game.title"}};
  for (const char* column : {"zhcnValue", "enValue", "protValue", "spanValue", "thaiValue", "indonValue", "melaValue",
                             "vietnValue", "rusValue", "turkValue"}) {
    row[column] = "Gobble Galaxy";
  }
  return nlohmann::json::array({row});
}

nlohmann::json GoodMetadata() {
  auto metadata = MinimalMetadata();
  metadata["strings"] = FullStrings();
  metadata["options"] = {{{"id", 2001}, {"value", 5}}};
  return metadata;
}

const char* kGoodAppMulti = R"({"default": {"ads-provider-type": "Noop"}, "debug": {"debug": "1"}})";

std::pair<int, std::string> Check(const std::string& metadata, const std::string& appMulti) {
  TempDir assets;
  assets.Write("Config/metadata", metadata);
  assets.Write("Config/AppMulti", appMulti);
  std::ostringstream out;
  int code = CheckData::Run(assets.Path(), out);
  return {code, out.str()};
}

TEST(CheckDataTest, GoodContentPrintsOk) {
  auto [code, out] = Check(GoodMetadata().dump(), kGoodAppMulti);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "ok\n");
}

TEST(CheckDataTest, EachRuleReportsOneLineThatSaysWhere) {
  struct Case {
    const char* rule;
    std::function<void(nlohmann::json&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"group lacks a level", [](auto& m) { m["aliens"].erase(6); },
       "Config/metadata: alienGroup[0] (id 1): member \"groupId\": group 1 has no alien of level 7"},
      {"level outside 1 to 15", [](auto& m) { m["aliens"].push_back(AlienRow(1, 16)); },
       "Config/metadata: aliens[15] (id 16): member \"level\": 16 is outside 1 to 15"},
      {"createArea beyond 32", [](auto& m) { m["createLimit"][2]["createArea"] = "1,33"; },
       "Config/metadata: createLimit[2] (id 3): member \"createArea\": 1,33 is not a range"},
      {"createArea min above max", [](auto& m) { m["createLimit"][0]["createArea"] = "4,2"; },
       "Config/metadata: createLimit[0] (id 1): member \"createArea\": 4,2 is not a range"},
      {"createArea below 1", [](auto& m) { m["createLimit"][0]["createArea"] = "0,2"; },
       "Config/metadata: createLimit[0] (id 1): member \"createArea\": 0,2 is not a range"},
      {"spawn row without weight", [](auto& m) { m["createLimit"][4]["weight_5"] = 0; },
       "Config/metadata: createLimit[4] (id 5): member \"weight_1\": no weight_1 to weight_15 is 1 or more"},
      {"lottery weight not positive", [](auto& m) { m["alienLottery"][1]["alienWeight"] = 0; },
       "Config/metadata: alienLottery[1] (id 2): member \"alienWeight\": 0 is not positive"},
      {"thresholds not rising", [](auto& m) { m["alienGroup"][0]["scaleLvl_2"] = 20; },
       "Config/metadata: alienGroup[0] (id 1): member \"scaleLvl_1\": thresholds 5, 20, 15 do not rise"},
      {"ratio above 1", [](auto& m) { m["alienGroup"][0]["scaleRatio_2"] = 1.2; },
       "Config/metadata: alienGroup[0] (id 1): member \"scaleRatio_2\": 1.2 is outside (0, 1]"},
      {"ratio zero", [](auto& m) { m["alienGroup"][0]["scaleRatio_3"] = 0; },
       "Config/metadata: alienGroup[0] (id 1): member \"scaleRatio_3\": 0 is outside (0, 1]"},
      {"string cell blank", [](auto& m) { m["strings"][0]["thaiValue"] = " "; },
       "Config/metadata: strings[0] (code game.title): member \"thaiValue\": no text"},
      {"string column missing", [](auto& m) { m["strings"][0].erase("turkValue"); },
       "Config/metadata: strings[0] (code game.title): member \"turkValue\": no text"},
      {"unknown option id",
       [](auto& m) {
         m["options"].push_back({{"id", 3005}, {"value", 1}});
       },
       "Config/metadata: options[1] (id 3005): member \"id\": no game option has this id"},
      {"required section missing", [](auto& m) { m.erase("alienLottery"); },
       "Config/metadata: alienLottery: section is missing"},
      {"loader failure", [](auto& m) { m["aliens"][3].erase("eatExp"); },
       "Config/metadata: aliens[3] (id 4): member \"eatExp\" is missing"},
  };
  for (const auto& c : cases) {
    auto metadata = GoodMetadata();
    c.spoil(metadata);
    auto [code, out] = Check(metadata.dump(), kGoodAppMulti);
    EXPECT_EQ(code, 1) << c.rule;
    EXPECT_EQ(out.rfind(c.expected, 0), 0u) << c.rule << ":\n" << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.rule << ":\n" << out;
  }
}

TEST(CheckDataTest, BrokenFilesAreReported) {
  const std::vector<std::tuple<const char*, std::string, std::string, std::string>> cases = {
      {"metadata not JSON", "{\"aliens\": [", kGoodAppMulti, "Config/metadata: not valid JSON"},
      {"AppMulti not JSON", GoodMetadata().dump(), "{", "Config/AppMulti: not valid JSON"},
      {"AppMulti not an object", GoodMetadata().dump(), "[1]", "Config/AppMulti: the top level is array"},
      {"profile not an object", GoodMetadata().dump(), R"({"default": {}, "debug": 3})",
       "Config/AppMulti: debug: profile is number, not an object"},
  };
  for (const auto& [name, metadata, appMulti, expected] : cases) {
    auto [code, out] = Check(metadata, appMulti);
    EXPECT_EQ(code, 1) << name;
    EXPECT_EQ(out.rfind(expected, 0), 0u) << name << ":\n" << out;
  }
}

TEST(CheckDataTest, MissingFilesAreReported) {
  TempDir empty;
  std::ostringstream out;
  EXPECT_EQ(CheckData::Run(empty.Path(), out), 1);
  EXPECT_NE(out.str().find("Config/metadata: file not found"), std::string::npos);
  EXPECT_NE(out.str().find("Config/AppMulti: file not found"), std::string::npos);
}

TEST(CheckDataTest, ShippedAssetsPass) {
  const char* assets = std::getenv("GOBBLE_ASSETS");
  if (assets == nullptr) GTEST_SKIP() << "GOBBLE_ASSETS is not set (run through ctest)";
  std::ostringstream out;
  EXPECT_EQ(CheckData::Run(assets, out), 0) << out.str();
  EXPECT_EQ(out.str(), "ok\n");
}

}  // namespace
