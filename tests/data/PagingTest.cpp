/*
 * Checks the arithmetic of paging first by itself and then through a repository. A request turns a
 * page number and size into an offset, and a page combines its content, the request and a given
 * total into the total it reports. The repository test sorts seven records, cuts out the requested
 * range and expects the total to stay at seven for every page.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/DefaultRepositoryFactory.h"
#include "data/Page.h"
#include "data/PageRequest.h"
#include "engine/prefs/MemoryPreferenceStore.h"

using namespace data_test;
using zub::data::Direction;
using zub::data::Page;
using zub::data::PageRequest;
using zub::data::Sort;

namespace {

// Needs no body: the record and id types in the base are all the factory is given.
class PagedShipRepository : public zub::data::KeyValueRepository<Ship, int32_t> {};

// Filler content 0 to n-1; the totals depend on how many records there are, not on their values.
std::vector<int> Numbers(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(i);
  return out;
}

}  // namespace

TEST(PagingTest, PageRequestOffsetAndArguments) {
  EXPECT_EQ(PageRequest::Of(2, 10).offset(), 20);
  EXPECT_EQ(PageRequest::Of(0, 5).offset(), 0);
  // The product, 10,000,000,000, does not fit in 32 bits, so the offset has to be computed in 64.
  EXPECT_EQ(PageRequest::Of(100000, 100000).offset(), int64_t{10000000000});
  EXPECT_TRUE(PageRequest::Of(1, 1).isPaged());
  EXPECT_TRUE(PageRequest::Of(1, 1).sort().IsUnsorted());
  EXPECT_EQ(PageRequest::Of(1, 3, Direction::DESC, {"level"}).sort().ToString(), "level: DESC");
  EXPECT_EQ(PageRequest::Of(3, 4).ToOptional()->pageNo(), 3);

  for (auto [page, size] : std::vector<std::pair<int, int>>{{-1, 10}, {0, 0}, {2, -5}}) {
    // Page numbers start at 0 and a page holds at least one record; anything lower is refused.
    EXPECT_THROW(PageRequest::Of(page, size), std::invalid_argument) << page << ", " << size;
  }
}

TEST(PagingTest, PageTotals) {
  struct Case {
    int content;
    int page, size;
    int64_t given;
    int64_t total;
  };
  const std::vector<Case> cases = {
      {3, 0, 10, 0, 3},     // a short page counts its own records
      {10, 0, 10, 25, 25},  // a full page trusts the given total
      {0, 0, 10, 7, 7},     // an empty page cannot tell more
      {4, 2, 10, 24, 24},   // the last page of 24
      {4, 2, 10, 5, 24},    // a stale total below the page's own end
  };
  for (const auto& c : cases) {
    Page<int> page(Numbers(c.content), PageRequest::Of(c.page, c.size), c.given);
    // In the stale case the offset is 20 and 4 records follow, so at least 24 exist and the given
    // 5 is overridden.
    EXPECT_EQ(page.GetTotalElements(), c.total) << c.content << " records on page " << c.page;
  }
  Page<int> last(Numbers(4), PageRequest::Of(2, 10), 24);
  // 24 records in pages of 10 fill two pages and start a third, so the division rounds up.
  EXPECT_EQ(last.GetTotalPages(), 3);
}

// A page is the page's range of the sorted records, and the total counts all records.
TEST(PagingTest, FindAllByPageReturnsThePagesRangeAfterSorting) {
  engine::MemoryPreferenceStore prefs;
  auto repository = zub::data::DefaultRepositoryFactory([&]() -> engine::PreferenceStore& {
                      return prefs;
                    }).GetRepository<PagedShipRepository>();
  // id % 3 makes levels repeat: 2 and 5 get level 2, 1, 4 and 7 get level 1, 3 and 6 get level 0.
  // The second sort key then decides within a level.
  for (int id = 1; id <= 7; ++id) repository->Save(MakeShip(id, id % 3));

  struct Case {
    int page, size;
    std::vector<int32_t> ids;
  };
  // level down, then id up: 2 5 | 1 4 7 | 3 6
  const Sort sort = Sort::By({{Direction::DESC, "level", false}, {Direction::ASC, "id", false}});
  const std::vector<Case> cases = {
      {0, 3, {2, 5, 1}}, {1, 3, {4, 7, 3}}, {2, 3, {6}}, {3, 3, {}}, {0, 10, {2, 5, 1, 4, 7, 3, 6}}, {1, 1, {5}},
  };
  for (const auto& c : cases) {
    Page<Ship> page = repository->findAll(PageRequest::Of(c.page, c.size, sort));
    // Page 1 of size 3 covers positions 3 to 5 of the sorted list, giving 4, 7, 3. Page 3 would
    // start at position 9, past the end, and is empty without being an error.
    EXPECT_EQ(Ids(page.GetContent()), c.ids) << "page " << c.page << " of " << c.size;
    EXPECT_EQ(page.GetTotalElements(), 7) << "page " << c.page << " of " << c.size;
  }
}
