/*
 * Maps typed words to a display language or an ads provider and hands the choice to the object
 * that applies it. Words are checked before anything changes, so a wrong one leaves the settings
 * alone.
 */
#include "dev/commands/SettingCommandBean.h"

#include <stdexcept>

#include "ads/AdsProvider.h"
#include "dev/SwitchableAdsService.h"
#include "i18n/Locale.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

using zub::shell::AnnotatedMethod;
using zub::shell::Method;
using zub::shell::ShellMethod;

void SettingCommandBean::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  // TryGet rather than Get, because a run may have no switchable service bound; Ads checks for
  // null before use.
  adsService = in.TryGet<SwitchableAdsService>();
}

std::vector<AnnotatedMethod> SettingCommandBean::ShellMethods() {
  return {
      {ShellMethod("lang", "lang CODE    display language: en rus prot span thai indon mela vietn turk"),
       Method::Of("Lang", &SettingCommandBean::Lang)},
      {ShellMethod("ads", "ads KIND     ads provider: noop, demo or network"),
       Method::Of("Ads", &SettingCommandBean::Ads)},
  };
}

std::string SettingCommandBean::Lang(std::string code) {
  if (!Locale::IsSelectable(code)) {
    std::string codes;
    // Joins the codes with single spaces and none in front: `en`, then `en rus`.
    for (std::string_view locale : Locale::Selectable) codes += (codes.empty() ? "" : " ") + std::string(locale);
    throw std::invalid_argument("lang takes one of " + codes + ", not \"" + code + "\"");
  }
  playerManager->ChangeLanguage(code);
  return "language " + playerManager->language;
}

std::string SettingCommandBean::Ads(std::string provider) {
  AdsProvider chosen;
  if (provider == "noop") {
    chosen = AdsProvider::Noop;
  } else if (provider == "demo") {
    chosen = AdsProvider::Demo;
  } else if (provider == "network") {
    // The typed word is `network`, while the enumerator behind it is Applovin.
    chosen = AdsProvider::Applovin;
  } else {
    throw std::invalid_argument("ads takes noop, demo or network, not \"" + provider + "\"");
  }
  if (!adsService) throw std::runtime_error("the ads service of this run cannot be switched");
  // Switch throws when the provider cannot be made, so the answer below is reached after a
  // completed switch.
  adsService->Switch(chosen);
  return "ads provider " + provider;
}
