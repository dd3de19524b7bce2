#include "app/SdkCfg.h"

#include "player/ScoringGuideManager.h"
#include "track/SdkCommand.h"

void SdkCfg::DoConfig() {
  // SdkManager: shared instance (analytics SDK start, login and ad reports).
  injectionBinder().Bind<ScoringGuideManager>().ToSingleton<ScoringGuideManager>();
  AddInitializeCommand<SdkCommand>();
}
