#pragma once
// Developer tools, in development builds only (the last configuration): the console at
// "Engine/Logger" with its "GM Panel" button, the command shell with the command beans,
// and the switchable ads service the `ads` command needs.
//
// The shell listens to the console's GmCommandReceived, so a line typed into the console
// and a line of `gobble --exec` run the same way.

#include "core/ConfigurationSupport.h"

class DevCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;

 private:
  void BindSwitchableAds();
  void CreateShell();
};
