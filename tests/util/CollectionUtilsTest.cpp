/*
 * Fixes how the collection helpers treat missing input, order and duplicates, using literal inputs
 * and results. Sources come as containers, null pointers, empty optionals or Values. A missing
 * source gives a null or default answer, while a missing predicate on a real list raises an error.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/CollectionUtils.h"

using zub::CollectionExtensions;
using zub::CollectionUtils;
using zub::TypeId;
using zub::Value;

TEST(CollectionUtilsTest, ToStringElementsAndDelimiters) {
  using Strings = std::vector<std::optional<std::string>>;
  struct Case {
    Strings items;
    const char* delimiter;
    const char* text;
  };
  // The rows fit one rule: a delimiter is written only once the text holds something. Empty and
  // null items therefore vanish at the front but leave a gap later, so {"", "b"} gives [b] while
  // {"a", ""} gives [a,].
  const Case cases[] = {
      {{}, ",", "[]"},
      {{"", "b"}, ",", "[b]"},
      {{"a", "b"}, ",", "[a,b]"},
      {{"a", "b", "c"}, " | ", "[a | b | c]"},
      {{std::nullopt, "a"}, ",", "[a]"},
      {{"a", std::nullopt, "b"}, ",", "[a,,b]"},
      {{"a", ""}, ",", "[a,]"},
  };
  for (const auto& c : cases) EXPECT_EQ(CollectionUtils::ToString(c.items, c.delimiter), c.text);
}

TEST(CollectionUtilsTest, ToStringNullSequencesMapsAndNesting) {
  // The pointer is typed because a bare nullptr carries no element type for a template to deduce.
  const std::vector<int>* none = nullptr;
  EXPECT_EQ(CollectionUtils::ToString(none, ","), "null");
  EXPECT_EQ(CollectionUtils::ToString(std::optional<std::vector<int>>(), ","), "null");
  EXPECT_EQ(CollectionUtils::ToString(Value(), ","), "null");

  std::map<std::string, int> map{{"a", 1}, {"b", 2}};
  EXPECT_EQ(CollectionUtils::ToString(map, ","), "[[a, 1],[b, 2]]");

  zub::ValueMap valueMap;
  valueMap.Set("2001", "3");
  valueMap.Set("3002", "1.25");
  // The delimiter goes between entries only; key and value are still joined by a comma and a
  // blank.
  EXPECT_EQ(CollectionUtils::ToString(Value(valueMap), ";"), "[[2001, 3];[3002, 1.25]]");

  std::vector<std::vector<double>> nested{{1.5, 2}, {}};
  // A double without a fraction prints as a whole number, so 2.0 gives 2, and an empty inner list
  // keeps its brackets.
  EXPECT_EQ(CollectionUtils::ToString(nested, ","), "[[1.5,2],[]]");
  EXPECT_EQ(CollectionUtils::ToString(std::vector<bool>{true, false}, ","), "[True,False]");
  EXPECT_EQ(CollectionUtils::ToString(Value(Value::Array{1, Value(), "x"}), "/"), "[1//x]");
}

TEST(CollectionUtilsTest, NullSourcesAndPredicates) {
  const std::vector<int>* none = nullptr;
  auto even = [](const int& v) { return v % 2 == 0; };
  // A default constructed std::function holds no target, which stands for a missing predicate
  // here.
  std::function<bool(const int&)> nullPredicate;
  std::vector<int> items{1, 4, 6, 7};

  EXPECT_EQ(CollectionUtils::Find(items, even), 4);
  // Without a match the result is the element type's default, which looks the same as a found 0.
  // FindIndex tells the two apart, as it gives -1.
  EXPECT_EQ(CollectionUtils::Find(items, [](const int& v) { return v > 10; }), 0);
  EXPECT_EQ(CollectionUtils::Find(none, even), 0);
  // The missing source wins over the missing predicate: with both absent the answer is the default
  // and nothing is thrown.
  EXPECT_EQ(CollectionUtils::Find(none, nullPredicate), 0);
  EXPECT_THROW(CollectionUtils::Find(items, nullPredicate), std::invalid_argument);

  EXPECT_EQ(CollectionUtils::FindAll(items, even), (std::vector<int>{4, 6}));
  EXPECT_EQ(CollectionUtils::FindAll(none, even), std::nullopt);
  // A try block is used because the message is compared as well as the exception type.
  try {
    CollectionUtils::FindAll(items, nullPredicate);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "predicate null");
  }

  EXPECT_EQ(CollectionUtils::FindIndex(items, even), 1);
  EXPECT_EQ(CollectionUtils::FindIndex(items, [](const int& v) { return v < 0; }), -1);
  EXPECT_EQ(CollectionUtils::FindIndex(none, even), -1);

  EXPECT_EQ(CollectionUtils::Collect(items, [](const int& v) { return std::to_string(v); }),
            (std::vector<std::string>{"1", "4", "6", "7"}));
  EXPECT_EQ(CollectionUtils::Collect(none, [](const int& v) { return v; }), std::nullopt);
}

TEST(CollectionUtilsTest, ToListToArrayAndConversion) {
  std::map<int, char> source{{1, 'a'}, {2, 'b'}};
  auto list = CollectionUtils::ToList(source);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].second, 'b');

  std::vector<std::string> texts{"1", " 2 ", "x"};
  EXPECT_EQ(CollectionUtils::ToArray(texts), texts);
  // With a target type the result holds Values converted one by one. "x" becomes a null Value in
  // its place, so the length stays 3.
  EXPECT_EQ(CollectionUtils::ToArray(texts, TypeId::Int32), (std::vector<Value>{1, 2, Value()}));
  EXPECT_EQ(CollectionUtils::ToArray(std::vector<int>{1, 2}, TypeId::String), (std::vector<Value>{"1", "2"}));
}

TEST(CollectionUtilsTest, ToMapLaterKeysReplaceEarlier) {
  struct Row {
    int id;
    std::string name;
  };
  std::vector<Row> rows{{2, "b"}, {1, "a"}, {2, "c"}};
  auto byId = CollectionUtils::ToMap(rows, [](const Row& r) { return r.id; });
  ASSERT_EQ(byId.size(), 2u);
  EXPECT_EQ(byId.at(2).name, "c");

  // Both results let the last row with an id win. In this form the rows go in as 2 with b, then 1
  // with a, and the third row replaces b by c without moving the entry.
  auto typed = CollectionUtils::ToMap(
      rows, [](const Row& r) { return r.id; }, [](const Row& r) { return r.name; }, TypeId::String, TypeId::String);
  ASSERT_EQ(typed.Size(), 2u);
  EXPECT_EQ(typed.begin()->first, Value("2"));  // first insertion keeps its place
  EXPECT_EQ(typed.begin()->second, Value("c"));
}

TEST(CollectionUtilsTest, AddAll) {
  std::vector<int> target{1};
  std::vector<int> more{2, 3};
  const std::vector<int>* none = nullptr;
  EXPECT_TRUE(CollectionUtils::AddAll(&target, &more));
  EXPECT_FALSE(CollectionUtils::AddAll(&target, none));
  EXPECT_FALSE(CollectionUtils::AddAll(static_cast<std::vector<int>*>(nullptr), &more));
  // Checked after the two failing calls, so it also shows that a null source leaves the target as
  // it was.
  EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));

  EXPECT_TRUE(CollectionExtensions::AddAll(target, &more));
  EXPECT_FALSE(CollectionExtensions::AddAll(target, none));
  EXPECT_EQ(target.size(), 5u);

  std::map<std::string, int> map{{"a", 1}};
  // For maps the source wins on a shared key: a goes from 1 to 9, and b is added.
  CollectionUtils::AddAll(map, std::map<std::string, int>{{"a", 9}, {"b", 2}});
  EXPECT_EQ(map, (std::map<std::string, int>{{"a", 9}, {"b", 2}}));

  zub::ValueMap local;
  local.Set("2001", "3");
  local.Set("3002", "1.25");
  zub::ValueMap remote;
  remote.Set("2001", "8");
  CollectionUtils::AddAll(local, remote);
  // The replaced key 2001 keeps its first place.
  EXPECT_EQ(CollectionUtils::ToString(Value(local), ","), "[[2001, 8],[3002, 1.25]]");
}
