/*
 * Exercises the two in-memory stores beneath the repositories. The map-based one calls its
 * listener before finds and after changes, so the listener's call list shows exactly when storage
 * would be touched. The list-based one runs without a listener and shows what happens when two
 * records share an id.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/EnumerableValueTemplate.h"
#include "data/MapKeyValueTemplate.h"

using namespace data_test;
using zub::data::EnumerableValueTemplate;
using zub::data::IdMap;
using zub::data::MapKeyValueTemplate;

namespace {

class MapTemplateTest : public ::testing::Test {
 protected:
  // Declared before store because members are initialised in order and store's initialiser takes
  // this pointer.
  std::shared_ptr<RecordingListener<Ship>> listener = std::make_shared<RecordingListener<Ship>>();
  MapKeyValueTemplate<Ship, int32_t> store{IdMap<int32_t, Ship>{}, nullptr, listener};
};

}  // namespace

TEST_F(MapTemplateTest, FindsReadThroughTheListenerAndChangesWriteThroughIt) {
  store.Insert(MakeShip(1, 5));
  store.Update(2, MakeShip(2, 6));
  EXPECT_EQ(store.Count(), 2);
  EXPECT_EQ(store.FindById(1)->level, 5);
  EXPECT_EQ(store.FindAll().size(), 2u);
  store.DeleteById(1);
  store.DeleteById(42);  // nothing there: nothing to write
  // Count adds no entry, and neither does deleting the absent 42. The last write reports 1 because
  // record 1 is gone and record 2 remains.
  EXPECT_EQ(listener->calls,
            (std::vector<std::string>{"write Ships 1", "write Ships 2", "read Ships", "read Ships", "write Ships 1"}));
}

TEST_F(MapTemplateTest, DeleteAllClearsMemoryOnlyAndTheNextReadBringsTheStoredRecordsBack) {
  listener->toLoad = {MakeShip(3, 1), MakeShip(4, 2)};
  store.FindAll();
  store.DeleteAll();
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"read Ships"}));
  // The listener still offers 3 and 4, so this read refills the emptied store.
  EXPECT_EQ(Ids(store.FindAll()), (std::vector<int32_t>{3, 4}));
}

TEST_F(MapTemplateTest, CountSeesOnlyWhatIsInMemory) {
  listener->toLoad = {MakeShip(3, 1)};
  EXPECT_EQ(store.Count(), 0);
  store.FindById(3);
  EXPECT_EQ(store.Count(), 1);
}

TEST_F(MapTemplateTest, ListenerRecordsReplaceByIdAndOthersStay) {
  store.Insert(MakeShip(1, 5, "kept"));
  store.Insert(MakeShip(2, 5, "old"));
  listener->toLoad = {MakeShip(2, 9, "loaded")};
  std::vector<Ship> all = store.FindAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "kept");
  // Both records have id 2; the one the listener delivers wins over the one in memory.
  EXPECT_EQ(all[1].name, "loaded");
}

TEST(EnumerableTemplateTest, InsertRefusesAPresentIdWhileUpdateAppendsASecondRecord) {
  EnumerableValueTemplate<Ship, int32_t> list;
  list.Insert(MakeShip(7, 1, "first"));
  try {
    list.Insert(MakeShip(7, 2, "second"));
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Cannot insert existing object with id 7!. Please use update.");
  }
  list.Update(7, MakeShip(7, 3, "updated"));
  // Update adds without looking for the id, so the list now holds "first" and "updated", both
  // under 7.
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FindById(7)->name, "first");
  EXPECT_EQ(list.DeleteById(7)->name, "first");
  // Deletion took only the first match, which uncovers the second record.
  EXPECT_EQ(list.FindById(7)->name, "updated");
  EXPECT_FALSE(list.DeleteById(8).has_value());
}
