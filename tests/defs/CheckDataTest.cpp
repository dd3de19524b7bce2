/*
 * Runs CheckData::Run against small asset directories and compares its exit code and printed
 * report with what each kind of content should give. The table-driven tests pass their texts to
 * Check, which writes them to a temporary directory and returns code and output. GoodMetadata and
 * kGoodAppMulti pass together, so a report can be traced to the one thing a case damages. Later
 * tests also compare a README guide with the content and check the assets named by an environment
 * variable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "DefsTestSupport.h"
#include "defs/CheckData.h"
#include "defs/GameOption.h"

namespace {

// Gives the ten language columns the same text without placeholders, so no column disagrees with
// enValue about arguments. A case that wants a valid placeholder has to put it in all of them.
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
  // The nested braces make an array holding one object. Cases that append an option therefore find
  // it reported as options[1], while those that edit options[0] change this row.
  metadata["options"] = {{{"id", 2001}, {"value", 5}}};
  return metadata;
}

const char* kGoodAppMulti = R"({"default": {"ads-provider-type": "Noop"}, "debug": {"debug": "1"}})";

// The directory is removed when this function returns, so the run has to finish here and its
// output is copied into the pair.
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
    // Edits the metadata in place, which is why the loop builds it anew for each case.
    std::function<void(nlohmann::json&)> spoil;
    // Holds just the start of the report line, so a case may leave out the tail, as the one for
    // the lottery total does.
    std::string expected;
  };
  // Indexes count from 0 while ids and levels start at 1: erasing aliens[6] removes level 7, and
  // the row added for level 16 lands at aliens[15]. In the spawn weight case, 10 + 2147483647
  // passes the int limit at weight_2. In the lottery the huge weight comes first and still fits,
  // so the report names the next row, alienLottery[1], whose 30 pushes the sum over.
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
      {"code with a line break",
       [](auto& m) {
         // The report shows this line break as a backslash and an n, which keeps the message on
         // one line. The empty thaiValue is there to trigger a report that has to print the code.
         m["strings"][0]["code"] = "game\ntitle";
         m["strings"][0]["thaiValue"] = "";
       },
       "Config/metadata: strings[0] (code game\\ntitle): member \"thaiValue\": no text"},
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
      {"spawn weights past the int range", [](auto& m) { m["createLimit"][0]["weight_2"] = 2147483647; },
       "Config/metadata: createLimit[0] (id 1): member \"weight_2\" brings the row's total weight beyond 2147483647"},
      {"lottery weights past the int range", [](auto& m) { m["alienLottery"][0]["alienWeight"] = 2147483647; },
       "Config/metadata: alienLottery[1] (id 2): member \"alienWeight\" brings the lottery's total weight beyond"},
      {"createArea at the int limits", [](auto& m) { m["createLimit"][0]["createArea"] = "-2147483648,2147483647"; },
       "Config/metadata: createLimit[0] (id 1): member \"createArea\": -2147483648,2147483647 is not a range"},
      {"no spawn rows", [](auto& m) { m["createLimit"] = nlohmann::json::array(); },
       "Config/metadata: createLimit: section has no rows"},
      {"no lottery rows", [](auto& m) { m["alienLottery"] = nlohmann::json::array(); },
       "Config/metadata: alienLottery: section has no rows"},
      {"no missions", [](auto& m) { m["alienGroup"] = nlohmann::json::array(); },
       "Config/metadata: alienGroup: section has no rows"},
      {"score that overflows the player's score", [](auto& m) { m["aliens"][14]["eatScore"] = 2147483647; },
       "Config/metadata: aliens[14] (id 15): member \"eatScore\": 2147483647 is outside 0 to 100000000"},
      {"negative experience", [](auto& m) { m["aliens"][1]["eatExp"] = -5; },
       "Config/metadata: aliens[1] (id 2): member \"eatExp\": -5 is outside 0 to 100000000"},
      {"score goal of 0", [](auto& m) { m["alienGroup"][0]["score"] = 0; },
       "Config/metadata: alienGroup[0] (id 1): member \"score\": 0 is outside 1 to 100000000"},
      {"interval of 0",
       [](auto& m) {
         m["options"].push_back({{"id", 5006}, {"value", 0}});
       },
       "Config/metadata: options[1] (id 5006): member \"value\": 0 must be above 0 (bigPropCreateDelay)"},
      {"negative interval",
       [](auto& m) {
         m["options"].push_back({{"id", 3002}, {"value", -1.5}});
       },
       "Config/metadata: options[1] (id 3002): member \"value\": -1.5 must be above 0 (createTimeLimit)"},
      {"interval that is a word",
       [](auto& m) {
         m["options"].push_back({{"id", 3002}, {"value", "fast"}});
       },
       "Config/metadata: options[1] (id 3002): member \"value\": \"fast\" is not a number (createTimeLimit), the "
       "game would read 0"},
      {"hit points that are no number", [](auto& m) { m["options"][0]["value"] = "abc"; },
       "Config/metadata: options[0] (id 2001): member \"value\": \"abc\" is not a whole number (maxHpCount)"},
      {"fractional hit points", [](auto& m) { m["options"][0]["value"] = 2.5; },
       "Config/metadata: options[0] (id 2001): member \"value\": \"2.5\" is not a whole number (maxHpCount)"},
      {"no hit points", [](auto& m) { m["options"][0]["value"] = 0; },
       "Config/metadata: options[0] (id 2001): member \"value\": 0 must be 1 or more (maxHpCount)"},
      {"option value that is an object",
       [](auto& m) {
         m["options"][0]["value"] = {{"hp", 5}};
       },
       "Config/metadata: options[0] (id 2001): member \"value\": is an object, not a whole number (maxHpCount)"},
      {"option value that is true", [](auto& m) { m["options"][0]["value"] = true; },
       "Config/metadata: options[0] (id 2001): member \"value\": is a boolean, not a whole number (maxHpCount)"},
      {"ad marker that is no ad kind",
       [](auto& m) {
         m["options"].push_back({{"id", 5004}, {"value", 3}});
       },
       "Config/metadata: options[1] (id 5004): member \"value\": 3 must be 0 (no ad), 1 (interstitial) or 2 "
       "(rewarded) (bigPropAdState)"},
      {"template width that stalls the game",
       [](auto& m) {
         // The language columns first get the same valid {0}, so the text set afterwards is the
         // sole fault. The code member is skipped because the report prints it to locate the row.
         for (auto& [column, text] : m["strings"][0].items()) {
           if (column != "code") text = "Best: {0}";
         }
         m["strings"][0]["enValue"] = "Best: {0:>100000000}";
       },
       "Config/metadata: strings[0] (code game.title): member \"enValue\": does not format with 1 argument: a width "
       "or precision above 256"},
      {"translation showing another number", [](auto& m) { m["strings"][0]["rusValue"] = "{1}"; },
       "Config/metadata: strings[0] (code game.title): member \"rusValue\": does not format with 0 arguments"},
      {"translation dropping the number",
       [](auto& m) {
         // enValue needs the placeholder here, because the other languages are measured against
         // it: turkValue without {0} is a fault only when enValue shows one.
         for (auto& [column, text] : m["strings"][0].items()) {
           if (column != "code") text = "Best: {0}";
         }
         m["strings"][0]["turkValue"] = "En iyi";
       },
       "Config/metadata: strings[0] (code game.title): member \"turkValue\": shows no placeholder where enValue shows "
       "{0}"},
      {"placeholder without index", [](auto& m) { m["strings"][0]["spanValue"] = "Récord: {}"; },
       "Config/metadata: strings[0] (code game.title): member \"spanValue\": does not format with 0 arguments: "
       "placeholder without an index"},
  };
  for (const auto& c : cases) {
    auto metadata = GoodMetadata();
    c.spoil(metadata);
    auto [code, out] = Check(metadata.dump(), kGoodAppMulti);
    EXPECT_EQ(code, 1) << c.rule;
    // rfind with start 0 can match only at position 0, so this tests the prefix. The whole output
    // is printed on failure, since the search result alone would say little.
    EXPECT_EQ(out.rfind(c.expected, 0), 0u) << c.rule << ":\n" << out;
    // One change must lead to exactly one line; a second would mean that a single fault sets off
    // follow-up reports.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.rule << ":\n" << out;
  }
}

TEST(CheckDataTest, BrokenFilesAreReported) {
  // Each entry holds a name, the metadata text, the AppMulti text and the expected start of the
  // report. Byte positions count from 1 and point at the last character of the number: 1e999 takes
  // bytes 40 to 44 in the AppMulti text and 20 to 24 in the metadata text. The 100000 nested
  // arrays must end in a report too; metadata stops at 256 levels, while AppMulti is rejected for
  // the type of the value.
  const std::vector<std::tuple<const char*, std::string, std::string, std::string>> cases = {
      {"metadata not JSON", "{\"aliens\": [", kGoodAppMulti, "Config/metadata: not valid JSON"},
      {"AppMulti not JSON", GoodMetadata().dump(), "{", "Config/AppMulti: not valid JSON"},
      {"AppMulti not an object", GoodMetadata().dump(), "[1]",
       "Config/AppMulti: the top level must be a JSON object of profile sections, found array"},
      {"profile not an object", GoodMetadata().dump(), R"({"default": {}, "debug": 3})",
       "Config/AppMulti: profile \"debug\" must be a JSON object of properties, found number"},
      {"AppMulti value that is an object", GoodMetadata().dump(), R"({"default": {"debug": {"on": 1}}})",
       "Config/AppMulti: profile \"default\" key \"debug\" must be a string, number or boolean, found object"},
      {"AppMulti number beyond double range", GoodMetadata().dump(),
       R"({"default": {"scoring.require-number": 1e999}})",
       "Config/AppMulti: not valid JSON at byte 44: a number is out of range"},
      {"metadata number beyond double range", R"({"aliens": [{"id": 1e999}]})", kGoodAppMulti,
       "Config/metadata: not valid JSON: a number is out of range at byte 24"},
      {"AppMulti nested deeply", GoodMetadata().dump(),
       R"({"default": {"debug": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
       "Config/AppMulti: profile \"default\" key \"debug\" must be a string, number or boolean, found array"},
      {"metadata nested deeply", R"({"aliens": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       kGoodAppMulti, "Config/metadata: not valid JSON: nested deeper than 256 levels"},
  };
  for (const auto& [name, metadata, appMulti, expected] : cases) {
    auto [code, out] = Check(metadata, appMulti);
    EXPECT_EQ(code, 1) << name;
    EXPECT_EQ(out.rfind(expected, 0), 0u) << name << ":\n" << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << name << ":\n" << out;
  }
}

TEST(CheckDataTest, SyntaxErrorsQuoteNoPartOfTheFile) {
  // The stray x breaks the syntax right behind a value, where a parser's message might quote what
  // it last read. Both values share the digits 0123456789, so one search covers both files.
  const std::string appMulti = R"({"default": {"social.applovin.sdk-key": "SdkKeyValue0123456789" x}})";
  const std::string metadata = R"({"strings": [{"code": "a", "enValue": "QuotedText0123456789" x}]})";
  for (const auto& [name, files] : std::vector<std::pair<const char*, std::pair<std::string, std::string>>>{
           {"AppMulti", {GoodMetadata().dump(), appMulti}}, {"metadata", {metadata, kGoodAppMulti}}}) {
    auto [code, out] = Check(files.first, files.second);
    EXPECT_EQ(code, 1) << name;
    EXPECT_EQ(out.find("0123456789"), std::string::npos) << name << ":\n" << out;
    EXPECT_NE(out.find("at byte"), std::string::npos) << name << ":\n" << out;
  }
}

TEST(CheckDataTest, PropertyRulesAreCheckedInEveryProfile) {
  TempDir assets;
  assets.Write("Config/metadata", GoodMetadata().dump());
  // The value Bogus stands under the ruled key in release and under another key in debug, so the
  // one expected line shows that the rule goes by key and reaches beyond the default profile.
  assets.Write("Config/AppMulti",
               R"({"default": {"ads-provider-type": "Noop"}, "release": {"ads-provider-type": "Bogus"},
                                       "debug": {"other": "Bogus"}})");
  // A rule pairs a key with a check that returns nullopt for a good value, or else the text to
  // print after the key. Run puts the file, profile and key in front of it.
  const CheckData::PropertyRule rule{"ads-provider-type", [](const std::string& value) -> std::optional<std::string> {
                                       if (value == "Noop") return std::nullopt;
                                       return "\"" + value + "\" is no provider";
                                     }};
  std::ostringstream out;
  EXPECT_EQ(CheckData::Run(assets.Path(), out, {rule}), 1);
  EXPECT_EQ(out.str(), "Config/AppMulti: profile \"release\" key \"ads-provider-type\": \"Bogus\" is no provider\n");
}

TEST(CheckDataTest, MissingFilesAreReported) {
  TempDir empty;
  std::ostringstream out;
  // Both names must appear after one run, so a missing first file may not stop the check of the
  // second.
  EXPECT_EQ(CheckData::Run(empty.Path(), out), 1);
  EXPECT_NE(out.str().find("Config/metadata: file not found"), std::string::npos);
  EXPECT_NE(out.str().find("Config/AppMulti: file not found"), std::string::npos);
}

// The guide as it would be written for GoodMetadata(): every option, its default, the one
// shipped row, and the one mission's goal.
std::string GoodReadme() {
  // The goal 16000 repeats the mission score from MinimalMetadata; changing that score means
  // changing this text too.
  std::string readme = "Goals: 16000.\n\n| id | field | built in | shipped | meaning |\n|---|---|---|---|---|\n";
  for (const auto& field : zub::Describe<GameOption>()) {
    if (!field.Id()) continue;
    // The built-in column comes from a default-constructed GameOption, so it follows the struct.
    // The shipped column has 5 for id 2001, the only option row in GoodMetadata, and a dash for
    // the others.
    readme += "| " + std::to_string(*field.Id()) + " | " + field.Name() + " | " + field.Get(GameOption()).ToString() +
              " | " + (*field.Id() == 2001 ? "5" : "—") + " | what it does |\n";
  }
  return readme;
}

TEST(CheckDataTest, TheContentGuideQuotesTheContent) {
  TempDir assets;
  assets.Write("Config/metadata", GoodMetadata().dump());
  assets.Write("Config/AppMulti", kGoodAppMulti);
  const auto readmePath = std::filesystem::path(assets.Path()) / "Config/README.md";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // Run reads it. TempDir::Write would add .json to the name.
  std::ofstream(readmePath) << GoodReadme();
  std::ostringstream out;
  EXPECT_EQ(CheckData::Run(assets.Path(), out), 0) << out.str();

  std::string stale = GoodReadme();
  // The lengths must equal those of the searched texts: 13, 29 and 34 characters. If GoodReadme no
  // longer contains one of them, find returns npos and replace throws std::out_of_range, which
  // fails the test instead of leaving the guide unchanged.
  stale.replace(stale.find("Goals: 16000."), 13, "Goals: 12000.");
  stale.replace(stale.find("| 2001 | maxHpCount | 5 | 5 |"), 29, "| 2001 | maxHpCount | 5 | 3 |");
  stale.replace(stale.find("| 3006 | alienWaveTimeLimit | 10 |"), 34, "| 3006 | alienWaveTimeLimit | 30 |");
  // Erases up to the end of the text, so 5009 must stay the last row for the report to name a
  // single missing option.
  stale.erase(stale.find("| 5009 |"));
  std::ofstream(readmePath, std::ios::trunc) << stale;
  // Empties the stream, which still holds the output of the first run; the comparison below is
  // with the whole text.
  out.str("");
  EXPECT_EQ(CheckData::Run(assets.Path(), out), 1);
  EXPECT_EQ(out.str(),
            "Config/README.md: alienGroup: the goals read 12000, the content has 16000\n"
            "Config/README.md: options table: 2001 maxHpCount shows 3 shipped, the content has 5\n"
            "Config/README.md: options table: 3006 alienWaveTimeLimit shows 30 built in, the game has 10\n"
            "Config/README.md: options table: no row for 5009 levelupPropCreateDelay\n");
}

TEST(CheckDataTest, ShippedAssetsPass) {
  // Without the variable there is no directory to check, so the test is skipped and does not fail.
  const char* assets = std::getenv("GOBBLE_ASSETS");
  if (assets == nullptr) GTEST_SKIP() << "GOBBLE_ASSETS is not set (run through ctest)";
  std::ostringstream out;
  EXPECT_EQ(CheckData::Run(assets, out), 0) << out.str();
  EXPECT_EQ(out.str(), "ok\n");
}

}  // namespace
