/*
 * Counts rewarded-video events in local storage and asks SdkManager to open the store link when
 * the count is high enough. Other ad events are logged and otherwise ignored.
 */
#include "track/AppleSdkManager.h"

#include <fmt/format.h>

#include "ads/AdsEvent.h"
#include "engine/log/Log.h"
#include "track/SdkManager.h"
#include "zub/InjectionBinder.h"

void AppleSdkManager::Inject(zub::Injector& in) { sdkManager = in.Get<SdkManager>(); }

void AppleSdkManager::OnAdsEvent(const AdsEvent& event) {
  engine::Log::Info(fmt::format("[AppleSdkManager] OnAdsEvent start requireCount:{0}", kRequireCount));
  if (event.ShowType != AdsShowType::RewardedVideo || event.ActionType != AdsActionType::Rewarded) return;
  const int32_t count = _localStorage.rewardedAdsNum() + 1;
  _localStorage.rewardedAdsNum(count);
  bool openLink = false;
  // At count 10 with state 0 the step runs and the state becomes 1; at 11 the state blocks it,
  // though counting goes on.
  if (count >= kRequireCount && _localStorage.openAppStoreLinkState() != 1) {
    _localStorage.openAppStoreLinkState(1);
    if (sdkManager) sdkManager->OpenAppleStoreLink();
    openLink = true;
  }
  engine::Log::Info(fmt::format("[AppleSdk] OpenLink {0} / {1}, state:{2}, openLink:{3}", count, kRequireCount,
                                _localStorage.openAppStoreLinkState(), openLink ? "True" : "False"));
}
