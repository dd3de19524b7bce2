/*
 * Checks that a log tag is the short name of the object's concrete class in brackets, and that it
 * is worked out once per object.
 */
#include <gtest/gtest.h>

#include "util/LogTagSupport.h"
#include "util/TypeName.h"

namespace commons {
class TrackReportManager : public zub::LogTagSupport {};
}  // namespace commons

namespace {
class CustomTag : public zub::LogTagSupport {
 public:
  std::string GetDefaultLogTag() const override {
    ++calls;
    return "[Custom]";
  }
  // Mutable because the const override has to count its own calls.
  mutable int calls = 0;
};

template <class T>
struct Box {};
}  // namespace

class GlobalService : public zub::LogTagSupport {};

TEST(LogTagSupportTest, TagIsTheConcreteShortClassName) {
  commons::TrackReportManager track;
  GlobalService global;
  // Goes through the base type so that the tag must come from the dynamic type.
  const zub::LogTagSupport& viaBase = track;
  EXPECT_EQ(viaBase.logTag(), "[TrackReportManager]");
  EXPECT_EQ(global.logTag(), "[GlobalService]");
}

TEST(LogTagSupportTest, TagIsComputedOnceAndKept) {
  CustomTag tag;
  EXPECT_EQ(tag.logTag(), "[Custom]");
  EXPECT_EQ(tag.logTag(), "[Custom]");
  EXPECT_EQ(tag.calls, 1);
}

TEST(LogTagSupportTest, ShortTypeNameKeepsTemplateArguments) {
  // Drops the qualifier of Box itself but keeps the one inside the argument list.
  EXPECT_EQ(zub::ShortTypeName<Box<commons::TrackReportManager>>(), "Box<commons::TrackReportManager>");
  EXPECT_EQ(zub::ShortTypeName<int>(), "int");
}
