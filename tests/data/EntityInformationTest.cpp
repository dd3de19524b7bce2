/*
 * Checks how a record's id, id type and key space are worked out from its field description.
 * Records with an id at different positions show that the marker decides, and pairing a record
 * with another id type shows the conversion between the two. Problems surface late: information
 * for a type without an id can be created, and the refusal comes when it is used.
 */
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/EntityInformation.h"
#include "data/MappingContext.h"
#include "data/ZubDataException.h"

using namespace data_test;
using zub::data::EntityInformation;

namespace {

// The id key on a later field: the first marked field wins, not the first field.
struct DoubleKeyed {
  double weight = 0;
  int32_t serial = 0;
  static const zub::Fields<DoubleKeyed>& Describe() {
    static const zub::Fields<DoubleKeyed> fields{zub::Field("weight", &DoubleKeyed::weight, std::nullopt, "Id"),
                                                 zub::Field("serial", &DoubleKeyed::serial, std::nullopt, "Id")};
    return fields;
  }
};

}  // namespace

TEST(EntityInformationTest, TheIdIsTheFirstFieldMarkedWithTheIdKey) {
  auto tag = EntityInformation<Tag, std::string>::From();
  Tag t;
  t.code = "red";
  t.weight = 4;
  EXPECT_EQ(tag->GetId(t), "red");
  EXPECT_EQ(tag->GetIdType(), zub::TypeId::String);
  EXPECT_EQ(tag->GetDomainType(), typeid(Tag));

  auto doubled = EntityInformation<DoubleKeyed, double>::From();
  DoubleKeyed d;
  d.weight = 2.5;
  d.serial = 9;
  // Both fields are marked, so 2.5 shows that weight was chosen and not serial, which holds 9.
  EXPECT_EQ(doubled->GetId(d), 2.5);
  EXPECT_EQ(doubled->GetIdType(), zub::TypeId::Double);
}

TEST(EntityInformationTest, KeySpaceComesFromTheTypeWhenItDeclaresOne) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // own arguments.
  EXPECT_EQ((EntityInformation<Ship, int32_t>::From()->GetKeySpace()), "Ships");
  EXPECT_EQ((EntityInformation<Tag, std::string>::From()->GetKeySpace()), std::nullopt);
}

TEST(EntityInformationTest, IsNewByIdType) {
  auto ships = EntityInformation<Ship, int32_t>::From();
  auto wide = EntityInformation<Ship, int64_t>::From();
  auto tags = EntityInformation<Tag, std::string>::From();
  EXPECT_TRUE(ships->IsNew(MakeShip(0, 1)));
  EXPECT_FALSE(ships->IsNew(MakeShip(7, 1)));
  // Only 0 means new for a whole-number id; a negative id counts as already given.
  EXPECT_FALSE(ships->IsNew(MakeShip(-1, 1)));
  // The field is 32 bits wide while the id type asked for is 64, so the value is converted before
  // the test for 0.
  EXPECT_TRUE(wide->IsNew(MakeShip(0, 1)));
  EXPECT_FALSE(wide->IsNew(MakeShip(3, 1)));
  Tag tag;
  EXPECT_TRUE(tags->IsNew(tag));
  tag.code = "blue";
  EXPECT_FALSE(tags->IsNew(tag));

  auto doubled = EntityInformation<DoubleKeyed, double>::From();
  try {
    doubled->IsNew(DoubleKeyed{});
    // Reached only if nothing was thrown; without it a call that quietly returned would pass.
    FAIL() << "a double id cannot tell a new record";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unsupported primitive id type Double!");
  }
}

TEST(EntityInformationTest, RequiredIdOfARecordWithoutOneNamesTheRecord) {
  auto tags = EntityInformation<Tag, std::string>::From();
  Tag tag;
  tag.weight = 3;
  // An empty text id reads as no id at all, which is why GetRequiredId has something to refuse
  // below.
  EXPECT_EQ(tags->GetId(tag), std::nullopt);
  try {
    tags->GetRequiredId(tag);
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The message lists the fields in the order Describe gives them, and the empty code shows as
    // nothing after its equals sign.
    EXPECT_STREQ(e.what(), "Could not obtain required identifier from entity { Tag , weight = 3, code = }!");
  }
}

TEST(EntityInformationTest, ATypeWithoutAnIdPropertyFailsAtItsFirstUseNamingTheType) {
  std::shared_ptr<zub::data::IEntityInformation<Anonymous, int32_t>> info;
  ASSERT_NO_THROW(info = (zub::data::MappingContext().GetEntityInformation<Anonymous, int32_t>()));
  // Each use runs separately, so one refusal does not hide whether the next would also refuse.
  for (auto use : std::vector<std::function<void()>>{[&] { info->GetId(Anonymous{}); },
                                                     [&] { info->IsNew(Anonymous{}); }, [&] { info->GetIdType(); }}) {
    try {
      use();
      FAIL() << "expected a refusal";
    } catch (const zub::data::ZubDataException& e) {
      EXPECT_NE(std::string(e.what()).find("Anonymous has no id property"), std::string::npos) << e.what();
    }
  }
}

TEST(EntityInformationTest, AnIdThatDoesNotConvertToTheIdTypeIsRefused) {
  auto byNumber = EntityInformation<Tag, int32_t>::From();
  Tag tag;
  tag.code = "red";
  EXPECT_THROW(byNumber->GetId(tag), zub::data::ZubDataException);
  // Blanks around the digits are accepted, while text without a number is refused above.
  tag.code = " 12 ";
  EXPECT_EQ(byNumber->GetId(tag), 12);
}
