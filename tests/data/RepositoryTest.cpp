/*
 * Runs repositories as a game would get them, from a factory that reads the record and id types
 * off the repository class and wires it to its store. The first tests cover saving, deleting and
 * querying by predicate. The rest cover the edges: ids that are missing, a repository built
 * without the factory, and record types that cannot be stored. Most refusals are checked by their
 * message, since it tells the developer what is absent.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/DefaultRepositoryFactory.h"
#include "data/PlayerPrefsRepository.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using namespace data_test;
using zub::data::DefaultRepositoryFactory;
using zub::data::Direction;
using zub::data::KeyValueRepository;
using zub::data::RepositoryBean;
using zub::data::Sort;

namespace {

class ShipRepository : public KeyValueRepository<Ship, int32_t> {};

class TagRepository : public KeyValueRepository<Tag, std::string> {};

class StoredTags : public zub::data::PlayerPrefsRepository<Tag, std::string> {
 public:
  static constexpr RepositoryBean kRepositoryBean = RepositoryBean::PlayerPrefs;
};

class AnonymousRepository : public KeyValueRepository<Anonymous, int32_t> {};

// A repository of its own making: the factory cannot wire it.
class ShipArchive : public zub::data::IReadonlyRepository<Ship, int32_t> {
 public:
  bool ExistsById(const int32_t&) override { return false; }
  std::vector<Ship> FindAll() override { return {}; }
  std::optional<Ship> FindById(const int32_t&) override { return std::nullopt; }
  // Lets the factory test see that the object it received was really constructed.
  int made = 1;
};

class RepositoryTest : public ::testing::Test {
 protected:
  // Declared before factory, whose callback returns a reference to it; members are destroyed in
  // reverse order, so the store outlives the factory.
  engine::MemoryPreferenceStore prefs;
  DefaultRepositoryFactory factory{[this]() -> engine::PreferenceStore& { return prefs; }};
};

}  // namespace

TEST_F(RepositoryTest, SaveFindDeleteAndCount) {
  auto ships = factory.GetRepository<ShipRepository>();
  ships->SaveAll({MakeShip(0, 1, "zero"), MakeShip(5, 2, "five"), MakeShip(9, 3, "nine")});
  EXPECT_EQ(ships->Count(), 3);
  EXPECT_EQ(ships->FindById(0)->name, "zero");  // a new record (id 0) is stored under 0 like any other
  EXPECT_TRUE(ships->ExistsById(5));
  EXPECT_FALSE(ships->ExistsById(6));

  ships->Save(MakeShip(5, 7, "five again"));
  EXPECT_EQ(ships->FindById(5)->level, 7);
  // Saving under a present id replaces the record, so the count stays at 3.
  EXPECT_EQ(ships->Count(), 3);

  // Only the id matters for deletion: this ship shares neither level nor name with the stored one.
  ships->Delete(MakeShip(0, 0));
  ships->DeleteById(42);
  EXPECT_EQ(Ids(ships->FindAll()), (std::vector<int32_t>{5, 9}));
  // With a list, only the records in it go; the call without arguments below empties the
  // repository.
  ships->DeleteAll({MakeShip(9, 0)});
  EXPECT_EQ(Ids(ships->FindAll()), (std::vector<int32_t>{5}));
  ships->DeleteAll();
  EXPECT_EQ(ships->Count(), 0);
}

TEST_F(RepositoryTest, PredicateQueries) {
  auto ships = factory.GetRepository<ShipRepository>();
  ships->SaveAll({MakeShip(1, 4), MakeShip(2, 9), MakeShip(3, 6), MakeShip(4, 2)});
  auto atLeastFive = [](const Ship& ship) { return ship.level >= 5; };
  // Ids 2 and 3 both qualify, with levels 9 and 6; the first one found is returned.
  EXPECT_EQ(ships->FindOne(atLeastFive)->id, 2);
  EXPECT_FALSE(ships->FindOne([](const Ship& ship) { return ship.level > 100; }).has_value());
  EXPECT_EQ(Ids(ships->FindAll(atLeastFive)), (std::vector<int32_t>{2, 3}));
  // The filter leaves levels 9 and 6, and sorting upwards puts id 3 ahead of id 2, the reverse of
  // the unsorted result.
  EXPECT_EQ(Ids(ships->FindAll(atLeastFive, Sort::By(Direction::ASC, {"level"}))), (std::vector<int32_t>{3, 2}));
  // A default-constructed predicate is refused instead of matching everything or nothing.
  EXPECT_THROW(ships->FindAll(zub::data::Predicate<Ship>{}), std::invalid_argument);
}

TEST_F(RepositoryTest, TextIdsMustBeGiven) {
  auto tags = factory.GetRepository<TagRepository>();
  Tag red;
  red.code = "red";
  tags->Save(red);
  EXPECT_TRUE(tags->ExistsById("red"));
  try {
    tags->FindById("");
    // Empty text counts as no id, hence the wording about null in the message.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "The given id must not be null!");
  }
  // Unlike the numeric id 0, which is stored like any other, an empty text id cannot be saved.
  EXPECT_THROW(tags->Save(Tag{}), std::invalid_argument);
}

TEST_F(RepositoryTest, AnUnwiredRepositoryFailsAtItsFirstOperation) {
  // Constructed directly, so the factory has supplied neither the entity information nor the
  // operations. Construction itself succeeds, and each call below names the dependency it misses
  // first.
  ShipRepository unwired;
  try {
    unwired.AfterPropertiesSet();
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "EntityInformation must not be null!");
  }
  try {
    unwired.FindAll();
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "KeyValueOperations must not be null!");
  }
  EXPECT_NO_THROW(factory.GetRepository<ShipRepository>()->AfterPropertiesSet());
}

TEST_F(RepositoryTest, FactoryReadsTheTypesFromTheRepositoryInterface) {
  auto metadata = DefaultRepositoryFactory::GetRepositoryMetadata<StoredTags>();
  EXPECT_EQ(metadata.domainType, std::type_index(typeid(Tag)));
  EXPECT_EQ(metadata.idType, std::type_index(typeid(std::string)));
  EXPECT_EQ(metadata.repositoryInterface, std::type_index(typeid(StoredTags)));
  // Ship is a record and not a repository, so there are no types to read and both stay empty.
  auto none = DefaultRepositoryFactory::GetRepositoryMetadata<Ship>();
  EXPECT_FALSE(none.domainType.has_value());
  EXPECT_FALSE(none.idType.has_value());

  // Implements only the read-only interface, yet the factory still hands out a usable,
  // default-made object rather than null or an exception.
  auto archive = factory.GetRepository<ShipArchive>();
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->made, 1);
}

TEST_F(RepositoryTest, FactoryRefusesRecordTypesItCannotStore) {
  try {
    // The factory refuses at once, whereas entity information for the same record can be created
    // and fails only when used.
    factory.GetRepository<AnonymousRepository>();
    FAIL();
  } catch (const zub::data::ZubDataException& e) {
    EXPECT_NE(std::string(e.what()).find("Anonymous has no id property"), std::string::npos) << e.what();
  }
  // The preference store keys records by their key space; Tag declares none.
  try {
    // TagRepository accepts this same record type, because it does not select the preference
    // store.
    factory.GetRepository<StoredTags>();
    FAIL();
  } catch (const zub::data::ZubDataException& e) {
    EXPECT_NE(std::string(e.what()).find("Tag declares no key space"), std::string::npos) << e.what();
  }
}
