#pragma once
// Screens: the popup manager and every screen's view-mediator pair.

#include "core/ConfigurationSupport.h"

class UICfg : public ConfigurationSupport {
 public:
  void DoConfig() override;
};
