#include "app/AppSdkCfg.h"

void AppSdkCfg::DoConfig() {}
