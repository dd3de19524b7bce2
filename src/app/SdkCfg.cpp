/*
 * Binds both managers as singletons and adds SdkCommand to the initialize commands.
 */
#include "app/SdkCfg.h"

#include "player/ScoringGuideManager.h"
#include "track/SdkCommand.h"
#include "track/SdkManager.h"

void SdkCfg::DoConfig() {
  injectionBinder().Bind<SdkManager>().ToSingleton<SdkManager>();
  injectionBinder().Bind<ScoringGuideManager>().ToSingleton<ScoringGuideManager>();
  AddInitializeCommand<SdkCommand>();
}
