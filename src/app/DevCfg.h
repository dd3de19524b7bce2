#pragma once
// Developer tools, in development builds only (the last configuration): the console at
// "Engine/Logger" with its "GM Panel" button, the command shell with the command beans,
// and the switchable ads service the `ads` command needs.
//
// The shell listens to the console's GmCommandReceived, so a line typed into the console
// and a line of `gobble --exec` run the same way. Without the console (`--no-console`) the
// shell and the other tools stay and the on-screen console is never made: a scripted run
// then draws, and holds in memory, what a player's game does.

#include "core/ConfigurationSupport.h"
#include "engine/scene/Handle.h"

class ScreenshotTaker;

class DevCfg : public ConfigurationSupport {
 public:
  void DoConfig() override;

  // For the engine in use; on by default.
  static void ShowConsole(bool show);

 private:
  void BindSwitchableAds();
  void CreateShell();

  engine::Ref<ScreenshotTaker> _screenshots;
};
