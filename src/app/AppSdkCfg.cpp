#include "app/AppSdkCfg.h"

void AppSdkCfg::DoConfig() {
  // The track services, AppTrackReportManager (fetched at once, so that it listens from the
  //   start) and the Adjust event definitions; come with event tracking.
}
