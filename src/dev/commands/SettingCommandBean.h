#pragma once
// Shell commands on the settings: lang (the display language, as the language screen sets
// it) and ads (the ads provider, switched while the game runs).

#include <memory>
#include <string>
#include <vector>

#include "dev/shell/ShellMethod.h"

class PlayerManager;
class SwitchableAdsService;

namespace zub {
class Injector;
}

class SettingCommandBean {
 public:
  void Inject(zub::Injector& in);

  std::string Lang(std::string code);
  std::string Ads(std::string provider);

  static std::vector<zub::shell::AnnotatedMethod> ShellMethods();

  std::shared_ptr<PlayerManager> playerManager;
  // Null when the bound ads service cannot be switched.
  std::shared_ptr<SwitchableAdsService> adsService;
};
