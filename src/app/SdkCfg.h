#pragma once
// The SDK area: the analytics connection and the rating prompt's counter.

#include "core/ConfigurationSupport.h"

class SdkCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
