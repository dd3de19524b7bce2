#include <gtest/gtest.h>

#include "ads/AdsEventType.h"
#include "ads/EventSource.h"
#include "app/AppContext.h"
#include "core/AppEventType.h"
#include "util/EnumUtils.h"
#include "zub/EventKey.h"

namespace {

// Traces and logs name a key by its member's name; a key made from a number alone must read
// the same once the names are registered.
template <class E>
void ExpectNamedByMember() {
  for (E value : zub::EnumUtils::GetEnumValues<E>()) {
    EXPECT_EQ(zub::EventKey(static_cast<E>(static_cast<int>(value))).Name(), zub::EnumUtils::GetName(value));
  }
}

TEST(EventKeysTest, EveryKeyIsNamedByItsMemberOnceTheNamesAreRegistered) {
  AppContext::RegisterEventNames();
  ExpectNamedByMember<AppEventType>();
  ExpectNamedByMember<EventSource>();
  EXPECT_EQ(zub::EventKey(AdsEventType::AdsCommonEvent).Name(), "AdsCommonEvent");
  EXPECT_EQ(zub::EventKey("BgAudio").Name(), "BgAudio");
}

}  // namespace
