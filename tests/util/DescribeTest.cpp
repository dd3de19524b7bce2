/*
 * Checks field descriptions that let code print, read and assign struct members by name. A sample
 * struct hands out a static table of field descriptors, and the tests go through that table,
 * moving data in and out of an object as Value. Everything feeds the assignment, refusal and
 * lookup tests, while Rec and Derived cover the text form. The tables are shared by the tests but
 * only read; the objects being changed are local to one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/Describe.h"

using zub::TypeId;
using zub::Value;

namespace {

// The gap at 2 makes value and list position differ: APPLE is at index 2 but has value 3, so code
// that mixed up the two would be wrong for it.
enum class Login { GUESS = 0, WECHAT = 1, APPLE = 3 };

}  // namespace

// Sits between the two anonymous namespaces because a specialization of a zub template must be
// declared in a namespace that encloses zub. It also has to come before the first use that would
// instantiate it for Login.
template <>
struct zub::EnumMembers<Login> {
  static constexpr std::array<std::pair<Login, const char*>, 3> list{
      {{Login::GUESS, "GUESS"}, {Login::WECHAT, "WECHAT"}, {Login::APPLE, "APPLE"}}};
};

namespace {

struct Rec {
  int a = 1;
  int b = 2;
  static const zub::Fields<Rec>& Describe() {
    // Built on the first call and alive until the program ends, so returning a reference is valid.
    static const zub::Fields<Rec> fields{zub::Field("a", &Rec::a), zub::Field("b", &Rec::b)};
    return fields;
  }
};

// The non-zero defaults of count and ratio matter to the refusal test: a failed write that reset
// either to zero would show as a change.
struct Everything {
  bool flag = false;
  int32_t count = 5;
  int64_t big = 0;
  float ratio = 2.7f;
  double exact = 0;
  std::string name;
  std::vector<int> ints;
  std::vector<std::string> texts;
  std::vector<double> numbers;
  Login login = Login::GUESS;
  Value any;
  std::optional<int> maybe;

  static const zub::Fields<Everything>& Describe() {
    // The order here is the order of the printed text, and flag has to stay first for the index
    // lookup. The ids 2001 and 3002 and the key "ratio.key" are what the lookup test searches for.
    static const zub::Fields<Everything> fields{
        zub::Field("flag", &Everything::flag),       zub::Field("count", &Everything::count, 2001),
        zub::Field("big", &Everything::big),         zub::Field("ratio", &Everything::ratio, 3002, "ratio.key"),
        zub::Field("exact", &Everything::exact),     zub::Field("name", &Everything::name),
        zub::Field("ints", &Everything::ints),       zub::Field("texts", &Everything::texts),
        zub::Field("numbers", &Everything::numbers), zub::Field("login", &Everything::login),
        zub::Field("any", &Everything::any),         zub::Field("maybe", &Everything::maybe),
    };
    return fields;
  }
  std::string ToString() const { return zub::ToString(*this); }
};

struct Base {
  int id = 0;
};
struct Derived : Base {
  std::string code;
  static const zub::Fields<Derived>& Describe() {
    // The explicit "Row" takes the place of the struct's name in the text form. &Base::id has type
    // int Base::*, so this entry also covers a member pointer that belongs to the base rather than
    // to Derived.
    static const zub::Fields<Derived> fields{"Row", {zub::Field("id", &Base::id), zub::Field("code", &Derived::code)}};
    return fields;
  }
};

}  // namespace

TEST(DescribeTest, ReflectionTextForm) {
  EXPECT_EQ(zub::ObjectUtils::ToStringReflection(Rec{}), "{ Rec , a = 1, b = 2}");
  // The inner braces initialize the Base part, giving id = 7.
  EXPECT_EQ(zub::ToString(Derived{{7}, "x"}), "{ Row , id = 7, code = x}");
  EXPECT_EQ(zub::Describe<Rec>().TypeName(), "Rec");
}

TEST(DescribeTest, RoundTripFromTextValues) {
  Everything e;
  const auto& fields = zub::Describe<Everything>();
  struct Assign {
    const char* field;
    Value text;
    // Compared with a strict Value equality, so the kind must match as well as the number; hence
    // the int64_t cast for big and the f suffix for ratio.
    Value readBack;
  };
  // Conversions worth noting: the number 12 becomes the text "12", an unreadable array element
  // becomes 0 while its neighbours survive, and "wechat" matches WECHAT regardless of case and
  // reads back as the number 1.
  const Assign assigns[] = {
      {"flag", "TRUE", true},
      {"count", " 3 ", 3},
      {"big", "9000000000", static_cast<int64_t>(9000000000)},
      {"ratio", "1.25", 1.25f},
      {"exact", "0.1", 0.1},
      {"name", 12, "12"},
      {"ints", "[1, \"x\", 3]", Value::Array{1, 0, 3}},
      {"texts", "[\"a\", \"b\"]", Value::Array{"a", "b"}},
      {"numbers", "[0.5, 2]", Value::Array{0.5, 2.0}},
      {"login", "wechat", 1},
      {"any", 4, 4},
      {"maybe", "8", 8},
  };
  for (const auto& a : assigns) {
    const auto* field = fields.Find(a.field);
    ASSERT_NE(field, nullptr) << a.field;
    EXPECT_TRUE(field->Set(e, a.text)) << a.field;
    EXPECT_EQ(field->Get(e), a.readBack) << a.field;
  }
  // One object took the whole series of assignments, so a write that disturbed another field would
  // show here. login prints its member name although Get returned 1.
  EXPECT_EQ(e.ToString(),
            "{ Everything , flag = True, count = 3, big = 9000000000, ratio = 1.25, exact = 0.1, name = 12, "
            "ints = [1,0,3], texts = [a,b], numbers = [0.5,2], login = WECHAT, any = 4, maybe = 8}");
}

TEST(DescribeTest, RefusedValuesLeaveTheFieldUnchanged) {
  Everything e;
  const auto& fields = zub::Describe<Everything>();
  struct Refuse {
    const char* field;
    Value value;
  };
  // Near misses: "7.0" is not integer text, "5" is a number but not an array, and "7" parses as a
  // number but matches no Login member.
  const Refuse refusals[] = {
      {"flag", "yes"}, {"count", "7.0"}, {"count", Value()},  {"ratio", "fast"},
      {"ints", "5"},   {"login", "7"},   {"login", "Google"}, {"name", Value::Array{1}},
  };
  for (const auto& r : refusals) {
    const auto* field = fields.Find(r.field);
    ASSERT_NE(field, nullptr);
    // Taken before the attempt, so the later comparison does not depend on what the defaults are.
    Value before = field->Get(e);
    EXPECT_FALSE(field->Set(e, r.value)) << r.field << " <- " << r.value.ToString();
    EXPECT_EQ(field->Get(e), before) << r.field;
  }
  // An optional field takes null as "no value".
  e.maybe = 3;
  // maybe starts out empty, so the 3 is needed for the nullopt check to prove that Set really
  // cleared it.
  EXPECT_TRUE(fields.Find("maybe")->Set(e, Value()));
  EXPECT_EQ(e.maybe, std::nullopt);
}

TEST(DescribeTest, LookupByNameIdAndKey) {
  const auto& fields = zub::Describe<Everything>();
  ASSERT_EQ(fields.Size(), 12u);
  EXPECT_EQ(fields[0].Name(), "flag");
  EXPECT_EQ(fields.FindById(2001)->Name(), "count");
  EXPECT_EQ(fields.FindById(3005), nullptr);
  EXPECT_EQ(fields.FindByKey("ratio.key")->Id(), 3002);
  EXPECT_EQ(fields.FindByKey(""), nullptr);
  EXPECT_EQ(fields.Find("COUNT"), nullptr);
  // The second argument turns on matching without regard to case, which the plain call above
  // refuses.
  EXPECT_EQ(fields.Find("COUNT", true)->Name(), "count");

  struct TypeCase {
    const char* field;
    TypeId type;
  };
  // An enum and an optional<int> both report Int32, the type of what they hold, and a Value member
  // reports Other. IsEnum is therefore what tells login from count.
  const TypeCase types[] = {
      {"flag", TypeId::Bool},       {"count", TypeId::Int32},       {"big", TypeId::Int64},
      {"ratio", TypeId::Float},     {"exact", TypeId::Double},      {"name", TypeId::String},
      {"ints", TypeId::Int32Array}, {"texts", TypeId::StringArray}, {"numbers", TypeId::DoubleArray},
      {"login", TypeId::Int32},     {"any", TypeId::Other},         {"maybe", TypeId::Int32},
  };
  for (const auto& t : types) EXPECT_EQ(fields.Find(t.field)->Type(), t.type) << t.field;
  EXPECT_TRUE(fields.Find("login")->IsEnum());
  EXPECT_FALSE(fields.Find("count")->IsEnum());
}
