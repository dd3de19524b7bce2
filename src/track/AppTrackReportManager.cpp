/*
 * Listens on the context dispatcher and turns each game event into an id for the track service.
 * Inject must run before Initialize, which registers the listeners through the injected
 * dispatcher. Handlers whose id needs numbers read them from the event payload and fill a pattern
 * from AppTrackEventType; the others send a fixed id.
 */
#include "track/AppTrackReportManager.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/AppEventType.h"
#include "engine/log/Log.h"
#include "game/PropIdEnum.h"
#include "track/AppTrackEventType.h"
#include "track/ITrackService.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

void WrongPayload(const char* event, const char* expected) {
  engine::Log::Error(std::string("[AppTrackReportManager] ") + event + " carries no " + expected + "; not tracked");
}

}  // namespace

void AppTrackReportManager::Inject(zub::Injector& in) {
  contextDispatcher = in.Get<zub::IEventDispatcher>();
  trackService = in.Get<commons::ITrackService>();
}

void AppTrackReportManager::Initialize() {
  // Dereferenced without a check, so the dispatcher must be injected by now. The listeners capture
  // this, so the manager has to outlive their use.
  auto& d = *contextDispatcher;
  d.AddListener(AppEventType::SlotRewarded, [this] { OnSlotRewarded(); });
  d.AddListener(AppEventType::PropReceived, [this](const zub::IEvent& e) { OnPropReceived(e); });
  d.AddListener(AppEventType::MissionStart, [this](const zub::IEvent& e) { OnMissionStart(e); });
  d.AddListener(AppEventType::MissionEnd, [this](const zub::IEvent& e) { OnMissionEnd(e); });
  d.AddListener(AppEventType::MissionPlayerLevelUp, [this](const zub::IEvent& e) { OnMissionPlayerLevelUp(e); });
  d.AddListener(AppEventType::GameReview, [this] { OnGameReview(); });
}

void AppTrackReportManager::OnSlotRewarded() { trackService->TrackEvent(AppTrackEventType::slot_rewarded); }

void AppTrackReportManager::OnPropReceived(const zub::IEvent& event) {
  int prop = 0;
  // The prop id may arrive as the enum or as a plain int32_t; both end up as the same number, so 2
  // gives "prop_2_received" either way.
  if (const auto* id = event.DataAs<PropIdEnum>()) {
    prop = static_cast<int>(*id);
  } else if (const auto* number = event.DataAs<int32_t>()) {
    prop = *number;
  } else {
    WrongPayload("PropReceived", "prop id");
    return;
  }
  trackService->TrackEvent(AppTrackEventType::Format(AppTrackEventType::prop_x_received, prop));
}

void AppTrackReportManager::OnMissionStart(const zub::IEvent& event) {
  // DataAs hands back a pointer, and null means the payload has another type; the other handlers
  // rely on the same check.
  const auto* level = event.DataAs<int32_t>();
  if (!level) {
    WrongPayload("MissionStart", "mission level");
    return;
  }
  trackService->TrackEvent(AppTrackEventType::Format(AppTrackEventType::mission_x_start, *level));
}

void AppTrackReportManager::OnMissionEnd(const zub::IEvent& event) {
  const auto* end = event.DataAs<std::pair<int32_t, bool>>();
  if (!end) {
    WrongPayload("MissionEnd", "[mission level, won] pair");
    return;
  }
  // The pair holds the mission level and whether it was won: {3, false} becomes "mission_3_loss".
  trackService->TrackEvent(AppTrackEventType::Format(
      end->second ? AppTrackEventType::mission_x_win : AppTrackEventType::mission_x_loss, end->first));
}

void AppTrackReportManager::OnMissionPlayerLevelUp(const zub::IEvent& event) {
  const auto* levels = event.DataAs<std::pair<int32_t, int32_t>>();
  if (!levels) {
    WrongPayload("MissionPlayerLevelUp", "[mission level, player level] pair");
    return;
  }
  // The mission level fills {0} and the player level {1}, so {1, 5} becomes "mission_1_level_5".
  // Swapping them would yield another valid-looking id.
  trackService->TrackEvent(
      AppTrackEventType::Format(AppTrackEventType::mission_x_level_y, levels->first, levels->second));
}

// The GameReview event is reported under the id "revive", which is also the one in the attributed
// list.
void AppTrackReportManager::OnGameReview() { trackService->TrackEvent(AppTrackEventType::revive); }
