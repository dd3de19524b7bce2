#include "app/SdkCfg.h"

#include "track/SdkCommand.h"

void SdkCfg::DoConfig() {
  // SdkManager: shared instance (analytics SDK start, login and ad reports).
  // ScoringGuideManager: shared instance (counts ad shows towards the rating prompt).
  AddInitializeCommand<SdkCommand>();
}
