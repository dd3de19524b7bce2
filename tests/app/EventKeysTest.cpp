#include <gtest/gtest.h>

#include <set>

#include "ads/AdsEventType.h"
#include "ads/EventSource.h"
#include "app/AppContext.h"
#include "core/AppEventType.h"
#include "util/EnumUtils.h"
#include "zub/EventKey.h"

namespace {

template <class E>
void ExpectContiguousUniqueMembers(int count) {
  const auto& values = zub::EnumUtils::GetEnumValues<E>();
  ASSERT_EQ(values.size(), static_cast<std::size_t>(count));
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(static_cast<int>(values[i]), i);
    names.insert(zub::EnumUtils::GetName(values[i]));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(count));
}

TEST(EventKeysTest, TheEnumerationsNumberEveryMemberOnceWithoutGaps) {
  ExpectContiguousUniqueMembers<AppEventType>(68);
  ExpectContiguousUniqueMembers<EventSource>(27);
}

TEST(EventKeysTest, KeysAreNamedByTheirFixedNumbers) {
  AppContext::RegisterEventNames();
  const std::vector<std::pair<zub::EventKey, std::string>> cases = {
      {static_cast<AppEventType>(0), "InitializeCommand"},
      {static_cast<AppEventType>(2), "SdkCommandSetup"},
      {static_cast<AppEventType>(7), "SystemRemoteGameOptionsUpdated"},
      {static_cast<AppEventType>(16), "ScoringGuideViewOpen"},
      {static_cast<AppEventType>(19), "Setting_LocaleChanged"},
      {static_cast<AppEventType>(34), "StartViewOpen"},
      {static_cast<AppEventType>(44), "RestartGame"},
      {static_cast<AppEventType>(45), "BigPropGet"},
      {static_cast<AppEventType>(54), "SetAvatarInivincible"},
      {static_cast<AppEventType>(67), "MissionPlayerLevelUp"},
      {static_cast<EventSource>(15), "ForcusIN"},
      {static_cast<EventSource>(24), "EatDouleExpProp"},
      {static_cast<EventSource>(26), "ReturnMainMenu"},
      {AdsEventType::AdsCommonEvent, "AdsCommonEvent"},
      {zub::EventKey("BgAudio"), "BgAudio"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(key.Name(), name);
}

}  // namespace
