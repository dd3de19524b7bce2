/*
 * Checks Value, a variant type that holds null, a bool, numbers, text, an array or a map. The
 * tests follow it from JSON and from C++ types into a kind, back out to JSON or text, and through
 * equality, which compares kind as well as content. Map behaviour and the error for a typed read
 * of the wrong kind are covered too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "util/ConversionError.h"
#include "util/Value.h"

using zub::Value;
using zub::ValueKind;
using zub::ValueMap;

TEST(ValueTest, JsonNumbersKeepIntegerOrDouble) {
  struct Case {
    const char* json;
    ValueKind kind;
  };
  // The integers sit at the limits: 2147483648 is one above the int32 maximum and becomes Int64,
  // 9223372036854775807 is the int64 maximum and still fits, and 18446744073709551615 exceeds it
  // and becomes Double. "4.0" stays Double although it is whole.
  const Case cases[] = {
      {"4", ValueKind::Int32},
      {"-2147483648", ValueKind::Int32},
      {"2147483648", ValueKind::Int64},
      {"9223372036854775807", ValueKind::Int64},
      {"18446744073709551615", ValueKind::Double},
      {"4.0", ValueKind::Double},
      {"true", ValueKind::Bool},
      {"null", ValueKind::Null},
      {"\"4\"", ValueKind::String},
      {"[1]", ValueKind::Array},
      {"{\"a\":1}", ValueKind::Map},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Value::FromJson(nlohmann::json::parse(c.json)).Kind(), c.kind) << c.json;
  }
}

TEST(ValueTest, JsonRoundTripKeepsStructureAndMemberOrder) {
  auto json = nlohmann::json::parse(R"({"id": 2001, "value": 1.25, "tags": ["a", null, 3], "on": false})");
  Value v = Value::FromJson(json);
  ASSERT_TRUE(v.IsMap());
  const ValueMap& map = v.AsMap();
  // Asserted because the next line dereferences the result.
  ASSERT_NE(map.Find("id"), nullptr);
  EXPECT_EQ(*map.Find("id"), Value(2001));
  EXPECT_EQ(*map.Find("value"), Value(1.25));
  EXPECT_EQ(map.Find("missing"), nullptr);
  EXPECT_EQ(v.ToJson(), json);
  EXPECT_EQ(Value::FromJson(v.ToJson()), v);
}

TEST(ValueTest, FloatsReachJsonByTheirShortestText) {
  // Widening 0.1f to double directly would give 0.10000000149011612, so the float has to pass
  // through its short text first.
  EXPECT_EQ(Value(0.1f).ToJson().dump(), "0.1");
  // The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The result
  // is 2 to the power 40.
  EXPECT_EQ(Value(static_cast<int64_t>(1) << 40).ToJson().dump(), "1099511627776");
}

TEST(ValueTest, NonTextMapKeysBecomeTextInJson) {
  ValueMap map;
  // The key is the number 1, but JSON member names must be strings, so it is written as "1".
  map.Set(1, "one");
  EXPECT_EQ(Value(map).ToJson().dump(), R"({"1":"one"})");
}

TEST(ValueTest, MapSetReplacesInPlaceAndEqualityIgnoresOrder) {
  ValueMap a;
  a.Set("x", 1);
  a.Set("y", 2);
  // Replaces the value 1 and keeps the position: the size stays 2 and x is still first, now with
  // 3.
  a.Set("x", 3);
  ASSERT_EQ(a.Size(), 2u);
  EXPECT_EQ(a.begin()->first, Value("x"));
  EXPECT_EQ(a.begin()->second, Value(3));

  ValueMap b;
  b.Set("y", 2);
  b.Set("x", 3);
  // Holds the same pairs as a, inserted in the opposite order.
  EXPECT_EQ(Value(a), Value(b));
  b.Set("x", 4);
  EXPECT_FALSE(Value(a) == Value(b));
  EXPECT_TRUE(b.Erase("x"));
  EXPECT_FALSE(b.Contains("x"));
}

TEST(ValueTest, EqualityIsStrictAboutKind) {
  EXPECT_EQ(Value(3), Value(3));
  EXPECT_FALSE(Value(3) == Value(static_cast<int64_t>(3)));
  EXPECT_FALSE(Value(3) == Value(3.0));
  EXPECT_FALSE(Value("3") == Value(3));
  EXPECT_EQ(Value(), Value(nullptr));
  // A null C string becomes a null Value, not empty text.
  EXPECT_EQ(Value(static_cast<const char*>(nullptr)), Value());
}

// The value decides the kind, not the C++ type: 7u fits Int32, 3000000000 needs Int64, and the
// largest 64-bit unsigned number fits neither and falls to Double.
TEST(ValueTest, OtherIntegerTypesTakeTheNarrowestKind) {
  EXPECT_EQ(Value(7u), Value(7));
  EXPECT_EQ(Value(static_cast<size_t>(1) << 40), Value(static_cast<int64_t>(1) << 40));
  EXPECT_EQ(Value(3000000000ull).Kind(), ValueKind::Int64);
  EXPECT_EQ(Value(18446744073709551615ull).Kind(), ValueKind::Double);
  EXPECT_EQ(Value(static_cast<short>(-2)), Value(-2));
}

TEST(ValueTest, TextForm) {
  struct Case {
    Value value;
    const char* text;
  };
  ValueMap map;
  map.Set("k", 1);
  map.Set("n", Value());
  // A null alone prints as "null" but leaves an empty place inside an array or map. Whole doubles
  // lose their decimal point, so 7.0 prints as "7".
  const Case cases[] = {
      {Value(), "null"},
      {true, "True"},
      {false, "False"},
      {-12, "-12"},
      {7.0, "7"},
      {1.0 / 3, "0.333333333333333"},
      {1.0f / 15, "0.06666667"},
      {1e20, "1E+20"},
      {1e-5, "1E-05"},
      {"text", "text"},
      {Value::Array{1, "a", Value(), 2.5}, "[1,a,,2.5]"},
      {Value::Array{}, "[]"},
      {map, "[[k, 1],[n, ]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(ValueTest, TypedReadOfTheWrongKindNamesBoth) {
  try {
    (void)Value("x").AsInt32();
    // Reached only if the read returns normally; without this line a missing exception would let
    // the test pass.
    FAIL() << "expected a ConversionError";
  } catch (const zub::ConversionError& e) {
    EXPECT_STREQ(e.what(), "Value holds string, not int32");
  }
}
