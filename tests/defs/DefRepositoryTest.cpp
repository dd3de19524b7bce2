/*
 * Checks that a GameDefRepositoryFactory turns JSON tables into typed records and answers queries
 * on them. Each test puts texts under resource names, registers tables with AddConfigTableMeta and
 * only then queries, because a resource is read on demand and not at registration. FactoryTest
 * supplies the loader and counts its calls, so the tests can tell a shared or avoided read from a
 * repeated one. The comparison with GameDefManager needs the shipped assets and is skipped when
 * they are not configured.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "defs/AlienDef.h"
#include "defs/AlienGroupDef.h"
#include "defs/AlienLotteryDef.h"
#include "defs/CreateLimitDef.h"
#include "defs/DefsTestSupport.h"
#include "defs/GameDefManager.h"
#include "defs/GameDefRepositoryFactory.h"

namespace {

class FactoryTest : public ::testing::Test {
 protected:
  // Serves texts from memory and counts how often each one is read.
  GameDefRepositoryFactory Factory() {
    // The lambda captures the fixture, so the factory must not outlive it. A read is counted
    // before the lookup, and a missing resource gives nullopt rather than an empty text.
    return GameDefRepositoryFactory([this](const std::string& location) -> std::optional<std::string> {
      ++reads[location];
      auto it = texts.find(location);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
  }

  std::map<std::string, std::string> texts;
  std::map<std::string, int> reads;
};

// Turns records into texts so that tables from two sources can be compared in order; a member that
// ToString leaves out escapes the comparison.
template <class T>
std::vector<std::string> Texts(const std::vector<T>& records) {
  std::vector<std::string> out;
  for (const auto& record : records) out.push_back(record.ToString());
  return out;
}

// Adds nothing to its base; it gives GetRepository a type that fixes the record as AlienDef and
// the key as int32_t.
class AlienRepository : public zub::data::KeyValueRepository<AlienDef, int32_t> {};

}  // namespace

// The facade reads the shipped definitions exactly as the definition manager does.
TEST_F(FactoryTest, AnswersTheSameAsTheDefinitionManagerForEveryTable) {
  const char* assets = std::getenv("GOBBLE_ASSETS");
  if (assets == nullptr) GTEST_SKIP() << "GOBBLE_ASSETS is not set (run through ctest)";
  std::ifstream file(std::string(assets) + "/Config/metadata.json", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  texts["Config/metadata"] = text.str();

  GameDefManager manager;
  manager.InitializeFromText(texts["Config/metadata"], "Config/metadata");
  GameDefRepositoryFactory factory = Factory();
  factory.AddConfigTableMeta<AlienDef>("Config/metadata", "aliens");
  factory.AddConfigTableMeta<CreateLimitDef>("Config/metadata", "createLimit");
  factory.AddConfigTableMeta<AlienGroupDef>("Config/metadata", "alienGroup");
  factory.AddConfigTableMeta<AlienLotteryDef>("Config/metadata", "alienLottery");

  struct Table {
    const char* name;
    std::vector<std::string> manager, facade;
  };
  const std::vector<Table> tables = {
      {"aliens", Texts(manager.alienDefs()), Texts(factory.FindAll<AlienDef>())},
      {"createLimit", Texts(manager.createLimitDefs()), Texts(factory.FindAll<CreateLimitDef>())},
      {"alienGroup", Texts(manager.alienGroupDefs()), Texts(factory.FindAll<AlienGroupDef>())},
      {"alienLottery", Texts(manager.alienLotteryDefs()), Texts(factory.FindAll<AlienLotteryDef>())},
  };
  for (const auto& table : tables) {
    // Two empty tables would be equal, so the comparison below proves something only when the
    // manager's table has rows.
    EXPECT_FALSE(table.manager.empty()) << table.name;
    EXPECT_EQ(table.facade, table.manager) << table.name;
  }
  // Needs at least 18 aliens in the shipped file, since indexes start at 0.
  const AlienDef& someAlien = manager.alienDefs()[17];
  EXPECT_EQ(factory.FindById<AlienDef>(someAlien.id)->ToString(), someAlien.ToString());
  // Four tables and a lookup by id share one read; the direct uses of texts above do not pass
  // through the loader.
  EXPECT_EQ(reads["Config/metadata"], 1);
}

TEST_F(FactoryTest, RowsBecomeRecordsKeyedByIdWithTheirRowAttached) {
  // Three rows yield two records, because id 7 occurs twice. The text "2" tests a conversion that
  // works and "heavy" one that fails, while note is read back through the attached row.
  texts["Config/a"] = R"({"alienLottery": [
      {"id": 7, "alienId": 1, "alienWeight": 10},
      {"id": 8, "alienId": "2", "alienWeight": "heavy"},
      {"id": 7, "alienId": 3, "alienWeight": 30, "note": "later"}]})";
  GameDefRepositoryFactory factory = Factory();
  factory.AddConfigTableMeta<AlienLotteryDef>("Config/a", "alienLottery");

  std::vector<AlienLotteryDef> all = factory.FindAll<AlienLotteryDef>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].id, 7);  // the later row, in the first row's place
  EXPECT_EQ(all[0].alienId, 3);
  EXPECT_EQ(all[0].GetSourceValue("note"), "later");
  EXPECT_EQ(all[1].alienId, 2);      // texts convert
  EXPECT_EQ(all[1].alienWeight, 0);  // what does not convert stays at its default
  EXPECT_EQ(factory.FindById<AlienLotteryDef>(8)->alienId, 2);
  EXPECT_FALSE(factory.FindById<AlienLotteryDef>(9).has_value());
  EXPECT_EQ(factory.FindOne<AlienLotteryDef>([](const AlienLotteryDef& d) { return d.alienId > 2; })->id, 7);
}

TEST_F(FactoryTest, TablesOfOneResourceReadItOnceAndLoadedTablesStay) {
  texts["Config/m"] = R"({"alienLottery": [{"id": 1, "alienId": 4, "alienWeight": 1}],
                          "alienGroup": [{"id": 2, "groupId": 3, "score": 50}], "npcs": {"id": 1}})";
  texts["Config/other"] = R"({"alienLottery": []})";
  GameDefRepositoryFactory factory = Factory();
  factory.AddConfigTableMeta<AlienLotteryDef>("Config/m", "alienLottery");
  factory.AddConfigTableMeta<AlienGroupDef>("Config/m", "alienGroup");
  factory.AddConfigTableMeta<AlienDef>("Config/m", "npcs");  // not an array: an empty table
  EXPECT_EQ(factory.FindAll<AlienLotteryDef>().size(), 1u);
  EXPECT_EQ(factory.FindById<AlienGroupDef>(2)->groupId, 3);
  EXPECT_TRUE(factory.FindAll<AlienDef>().empty());
  EXPECT_EQ(reads["Config/m"], 1);

  // Registering the type again after its table was loaded changes nothing: the old single row
  // remains, and the new resource is not even read.
  factory.AddConfigTableMeta<AlienLotteryDef>("Config/other", "alienLottery");
  EXPECT_EQ(factory.FindAll<AlienLotteryDef>().size(), 1u);
  EXPECT_EQ(reads.count("Config/other"), 0u);
}

TEST_F(FactoryTest, QueriesThatCannotBeAnsweredNameWhatIsMissing) {
  texts["Config/m"] = R"({"aliens": []})";
  // The nesting limit strikes while the text is parsed, so it does not matter that createLimit is
  // absent here.
  texts["Config/deep"] = R"({"alienId": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  GameDefRepositoryFactory factory = Factory();
  factory.AddConfigTableMeta<AlienGroupDef>("Config/m", "alienGroup");
  factory.AddConfigTableMeta<AlienLotteryDef>("Config/gone", "alienLottery");
  factory.AddConfigTableMeta<CreateLimitDef>("Config/deep", "createLimit");
  struct Case {
    std::function<void()> query;
    std::string message;
  };
  // Config/m has an aliens section, but no table is registered for AlienDef, so the first query
  // fails on the type and not on the data.
  const std::vector<Case> cases = {
      {[&] { factory.FindAll<AlienDef>(); },
       "AlienDef: no definition table is registered for this type (AddConfigTableMeta)"},
      {[&] { factory.FindById<AlienGroupDef>(1); }, "keySpace not found error alienGroup"},
      {[&] { factory.FindAll<AlienLotteryDef>(); }, "resource not found error Config/gone"},
      {[&] { factory.FindAll<CreateLimitDef>(); },
       "Config/deep: the resource is not JSON: nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    try {
      c.query();
      // Records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "expected: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST_F(FactoryTest, RepositoriesOverATableAreWiredToIt) {
  texts["Config/m"] = "{\"aliens\": [" + AlienRow(1, 1).dump() + "," + AlienRow(1, 2).dump() + "]}";
  GameDefRepositoryFactory factory = Factory();
  factory.AddConfigTableMeta<AlienDef>("Config/m", "aliens");
  auto aliens = factory.GetRepository<AlienRepository>();
  EXPECT_EQ(aliens->Count(), 2);
  EXPECT_EQ(aliens->FindById(2)->speedMulit, 0.95f);
  // Asks for page 0 of size 1 by falling level: the one record is level 2, while the total still
  // counts both rows.
  auto page = aliens->findAll(zub::data::PageRequest::Of(0, 1, zub::data::Direction::DESC, {"level"}));
  ASSERT_EQ(page.GetContent().size(), 1u);
  EXPECT_EQ(page.GetContent()[0].level, 2);
  EXPECT_EQ(page.GetTotalElements(), 2);
}
