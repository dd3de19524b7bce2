#include "app/SdkCfg.h"

#include "player/ScoringGuideManager.h"
#include "track/SdkCommand.h"

void SdkCfg::DoConfig() {
  injectionBinder().Bind<ScoringGuideManager>().ToSingleton<ScoringGuideManager>();
  AddInitializeCommand<SdkCommand>();
}
