/*
 * Assembles the developer tools in a context. A per-engine choice, recorded beforehand, decides
 * whether the tools hang on the console's object or on a plain one. The screenshot component, the
 * session binding and the ads replacement are then put in place before the shell, because building
 * the shell injects the command beans and hands one of them the screenshot handle.
 */
#include "app/DevCfg.h"

#include <memory>

#include "ads/AdsCfg.h"
#include "ads/AdsServiceLike.h"
#include "dev/DebugLogView.h"
#include "dev/GameSession.h"
#include "dev/ScreenshotTaker.h"
#include "dev/SwitchableAdsService.h"
#include "dev/commands/DeviceCommandBean.h"
#include "dev/commands/FieldCommandBean.h"
#include "dev/commands/PlayerCommandBean.h"
#include "dev/commands/RecordsCommandBean.h"
#include "dev/commands/SettingCommandBean.h"
#include "dev/commands/ToolCommandBean.h"
#include "dev/gm/GmPanel.h"
#include "dev/shell/Shell.h"
#include "dev/shell/StandardMethodTargetRegistrar.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "env/IEnvironment.h"

namespace {

struct DevRunChoice {
  bool console = true;
};

DevRunChoice& Choice() { return engine::Services::Require("DevCfg").Get<DevRunChoice>(); }

}  // namespace

// Only records the choice. DoConfig reads it once, so a call after that neither adds nor removes a
// console.
void DevCfg::ShowConsole(bool show) { Choice().console = show; }

void DevCfg::DoConfig() {
  engine::GameObject* tools = nullptr;
  if (Choice().console) {
    DebugLogView* console = DebugLogView::Initialize(true);
    console->AddToolButton("GM Panel", [] { GmPanel::Toggle(); });
    tools = &console->gameObject();
  } else {
    // An existing engine object is reused, so the tools join it rather than a second root of the
    // same name. Either branch leaves tools non-null for the component added below.
    engine::GameObject* parent = engine::GameObject::Find(DebugLogView::kEngineName);
    if (!parent) parent = engine::GameObject::Create(DebugLogView::kEngineName);
    tools = engine::GameObject::Create("DevTools", &parent->transform());
  }
  auto* taker = tools->AddComponent<ScreenshotTaker>();
  _screenshots = taker->RefTo(taker);

  injectionBinder().Bind<GameSession>().ToSingleton<GameSession>();
  BindSwitchableAds();
  CreateShell();
}

void DevCfg::BindSwitchableAds() {
  auto& injection = injectionBinder();
  // Resolved (and so injected and started) here, once, through its own binding; the
  // switchable service that takes its place forwards to it.
  std::shared_ptr<AdsServiceLike> configured = injection.GetInstance<AdsServiceLike>();
  // An override wins over the environment's property. The argument of value_or is evaluated
  // regardless, so the environment must be resolvable even when an override is set.
  const AdsProvider provider = AdsCfg::providerOverride().value_or(
      AdsCfg::ParseProvider(injection.GetInstance<IEnvironment>()->GetProperty(std::string(AdsCfg::PropertyKey))));
  auto switchable = std::make_shared<SwitchableAdsService>(std::move(configured), provider);
  // Both types now resolve to this one object. Binding it before the configured service was
  // fetched would have made the lookup above return the wrapper itself.
  injection.Bind<AdsServiceLike, SwitchableAdsService>().ToValue(switchable);
}

void DevCfg::CreateShell() {
  auto& injection = injectionBinder();
  auto shell = std::make_shared<zub::shell::Shell>();
  injection.Bind<zub::shell::Shell>().ToValue(shell);

  auto registrar = std::make_shared<zub::shell::StandardMethodTargetRegistrar>();
  auto player = std::make_shared<PlayerCommandBean>();
  auto field = std::make_shared<FieldCommandBean>();
  auto setting = std::make_shared<SettingCommandBean>();
  auto tool = std::make_shared<ToolCommandBean>();
  auto records = std::make_shared<RecordsCommandBean>();
  auto device = std::make_shared<DeviceCommandBean>();
  injection.InjectInto(*player);
  injection.InjectInto(*field);
  injection.InjectInto(*setting);
  injection.InjectInto(*tool);
  injection.InjectInto(*records);
  // Copied by hand, apart from the injection, so DoConfig must have filled _screenshots before it
  // calls CreateShell.
  tool->screenshots = _screenshots;
  registrar->AddCommandBean(player);
  registrar->AddCommandBean(field);
  registrar->AddCommandBean(setting);
  registrar->AddCommandBean(tool);
  registrar->AddCommandBean(records);
  registrar->AddCommandBean(device);
  // The capture by value shares ownership of the registrar, whose local pointer ends with this
  // function. It is assigned ahead of Initialize so the shell has it from the start.
  shell->Registrar = [registrar](zub::shell::ConfigurableCommandRegistry& registry) { registrar->Register(registry); };
  shell->Initialize();
}
