/*
 * Binds the tracking services as singletons, hands the two concrete trackers to the multi service,
 * starts the report manager, and last registers a definition for each attributed event with tokens
 * from the environment, so IEnvironment has to be obtainable from the container by then.
 */
#include "app/AppSdkCfg.h"

#include <memory>
#include <string>
#include <vector>

#include "env/IEnvironment.h"
#include "track/AdjustTrackService.h"
#include "track/AppTrackEventType.h"
#include "track/AppTrackReportManager.h"
#include "track/MultiTrackService.h"
#include "track/TdTrackService.h"
#include "zub/InjectionBinder.h"

std::string AppSdkCfg::TokenKey(const std::string& eventId, bool ios) {
  return std::string(kTokenKeyPrefix) + eventId + (ios ? ".ios-token" : ".android-token");
}

void AppSdkCfg::DoConfig() {
  auto& injection = injectionBinder();
  // Interface and class share one singleton, so definitions registered through the interface below
  // reach the tracker held by the multi service.
  injection.Bind<commons::IAdjustTrackEventDefRegistry, commons::AdjustTrackService>()
      .ToSingleton<commons::AdjustTrackService>();
  injection.Bind<commons::TdTrackService>().ToSingleton<commons::TdTrackService>();
  injection.Bind<commons::ITrackService, commons::MultiTrackService>().ToSingleton<commons::MultiTrackService>();
  injection.GetInstance<commons::MultiTrackService>()->services = std::vector<std::shared_ptr<commons::ITrackService>>{
      injection.GetInstance<commons::AdjustTrackService>(), injection.GetInstance<commons::TdTrackService>()};
  // Fetched now, so that it listens from the start.
  injection.Bind<AppTrackReportManager>().ToSingleton<AppTrackReportManager>();
  injection.GetInstance<AppTrackReportManager>();

  auto registry = injection.GetInstance<commons::IAdjustTrackEventDefRegistry>();
  auto environment = injection.GetInstance<IEnvironment>();
  // A missing property becomes an empty token instead of stopping the start-up.
  auto token = [&](const std::string& key) { return environment->GetProperty(key).value_or(std::string()); };
  for (const std::string& eventId : AppTrackEventType::AttributedEventIds()) {
    registry->AddEventDefAndroidIos(eventId, token(TokenKey(eventId, false)), token(TokenKey(eventId, true)));
  }
}
