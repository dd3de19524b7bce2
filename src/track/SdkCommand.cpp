/*
 * Execute hooks two events to their handlers: the start screen's opening reports the login, and an
 * ad broadcast runs through a fixed chain. The first three steps of that chain take any ad event,
 * while the pause and resume at its end also need to know the ad's source.
 */
#include "track/SdkCommand.h"

#include <fmt/format.h>

#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "player/ScoringGuideManager.h"
#include "track/AppleSdkManager.h"
#include "track/SdkManager.h"
#include "util/EnumUtils.h"
#include "zub/InjectionBinder.h"

void SdkCommand::Inject(zub::Injector& in) {
  sdkManager = in.Get<SdkManager>();
  scoringGuideManager = in.Get<ScoringGuideManager>();
  appleSdkManager = in.Get<AppleSdkManager>();
}

void SdkCommand::Execute() {
  Listen(AppEventType::StartViewOpen, [this] { OnGameStarted(); });
  Listen(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& event) { OnAdsCommandEvent(event); });
}

void SdkCommand::OnGameStarted() { sdkManager->ReportLogin(); }

bool SdkCommand::PausesItself(EventSource source) {
  return source == EventSource::SuperEvolution || source == EventSource::Restart || source == EventSource::GamePause ||
         source == EventSource::ReturnMainMenu;
}

void SdkCommand::OnAdsCommandEvent(const zub::IEvent& event) {
  const auto* ad = event.DataAs<AdsEvent>();
  if (!ad) {
    engine::Log::Warning("[SdkCommand] OnAdsCommandEvent without an AdsEvent");
    return;
  }
  sdkManager->ReportAdEvent(*ad);
  if (ad->ActionType == AdsActionType::Shown) scoringGuideManager->onRedGiftOpened();
  appleSdkManager->OnAdsEvent(*ad);
  // The reports above are already made, so an event without a source still counts there. It can
  // neither pause nor resume the game.
  if (!ad->EventSource) {
    engine::Log::Info(
        fmt::format("[SdkCommand] OnAdsCommandEvent AD Exception，not find adsEvent：{0}", ad->ToString()));
    return;
  }
  const EventSource source = *ad->EventSource;
  // Tested before both branches, so such a source sends neither GamePause nor GamePauseOver and
  // the pair stays matched.
  if (PausesItself(source)) return;
  const std::string name = zub::EnumUtils::GetName(source);
  if (ad->ActionType == AdsActionType::Shown) {
    contextDispatcher->Dispatch(AppEventType::GamePause);
    engine::Log::Info("[SdkCommand] OnAdsCommandEvent 播放广告，暂停游戏 eventSources：" + name);
  } else if (ad->ActionType == AdsActionType::Closed) {
    // Other action types, such as Loaded or Rewarded, match neither branch and leave the game's
    // state alone.
    contextDispatcher->Dispatch(AppEventType::GamePauseOver);
    engine::Log::Info("[SdkCommand] OnAdsCommandEvent 广告播放完毕，继续游戏 eventSources：" + name);
  }
}
