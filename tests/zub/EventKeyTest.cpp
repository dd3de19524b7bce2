/*
 * Checks event keys, which are made from an enum value or from text. Equality and hashing take the
 * enum type into account, so keys from unrelated enums can share one container. Further tests
 * cover the printed name and the typed way back to the enum value.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "zub/EventKey.h"

namespace {

enum class Fruit { Apple, Pear };
enum class Colour { Red, Green };
// Unscoped, so it converts to int by itself; the key must still remember the enum type.
enum Plain { PlainZero, PlainOne };

struct KeyPair {
  const char* label;
  // Takes enum values, string literals and std::string through implicit conversion, which keeps
  // the table below short.
  zub::EventKey a;
  zub::EventKey b;
  bool equal;
};

TEST(EventKeyTest, EqualityAndHashAgree) {
  // Fruit::Apple and Colour::Red are both 0 and still differ, and neither the text "0" nor "Apple"
  // equals the enum value.
  const std::vector<KeyPair> cases = {
      {"same enum value", Fruit::Pear, Fruit::Pear, true},
      {"same enum, other value", Fruit::Apple, Fruit::Pear, false},
      {"same number, other enum", Fruit::Apple, Colour::Red, false},
      {"unscoped vs scoped", PlainOne, Fruit::Pear, false},
      {"enum vs its number as text", Fruit::Apple, "0", false},
      {"enum vs its name as text", Fruit::Apple, "Apple", false},
      {"same text", "BgAudio", std::string("BgAudio"), true},
      {"other text", "Bite", "BtnClick", false},
      {"empty text vs default", "", zub::EventKey(), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.label;
    // Unequal keys may share a hash by chance, so hashes are compared for equal pairs alone.
    if (c.equal) {
      EXPECT_EQ(std::hash<zub::EventKey>()(c.a), std::hash<zub::EventKey>()(c.b)) << c.label;
    }
  }

  std::unordered_set<zub::EventKey> set;
  // The 9 pairs make 18 inserts, and repeats collapse to the 10 distinct keys listed below.
  for (const auto& c : cases) {
    set.insert(c.a);
    set.insert(c.b);
  }
  // Fruit::Apple, Fruit::Pear, Colour::Red, PlainOne, "0", "Apple", "BgAudio", "Bite", "BtnClick", ""
  EXPECT_EQ(set.size(), 10u);
}

TEST(EventKeyTest, NameUsesTheRegisteredNamerElseTheNumber) {
  // Registered per enum type and not per key, so Fruit is unaffected and keeps printing numbers.
  zub::EventKey::RegisterEnumNamer<Colour>([](int v) { return v == 0 ? std::string("Red") : std::string(); });

  EXPECT_EQ(zub::EventKey(Colour::Red).Name(), "Red");
  EXPECT_EQ(zub::EventKey(Colour::Green).Name(), "1") << "a namer without a name falls back to the number";
  EXPECT_EQ(zub::EventKey(Fruit::Pear).Name(), "1") << "no namer registered for Fruit";
  EXPECT_EQ(zub::EventKey("StopBgm").Name(), "StopBgm");
}

TEST(EventKeyTest, KnowsItsKindAndGivesBackTheEnumValue) {
  zub::EventKey pear = Fruit::Pear;
  EXPECT_TRUE(pear.IsEnum());
  EXPECT_TRUE(pear.Is<Fruit>());
  EXPECT_FALSE(pear.Is<Colour>());
  EXPECT_EQ(pear.As<Fruit>(), Fruit::Pear);
  // Both enums have a value 1, but the type is checked, so the number is not reinterpreted as a
  // Colour.
  EXPECT_THROW(pear.As<Colour>(), std::logic_error);

  zub::EventKey text = "Bite";
  EXPECT_TRUE(text.IsText());
  EXPECT_EQ(text.Text(), "Bite");
  // A text key has no enum value to return, so the same exception is expected.
  EXPECT_THROW(text.As<Fruit>(), std::logic_error);
}

}  // namespace
