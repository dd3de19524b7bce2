#include "app/AppContext.h"

#include "ads/AdsCfg.h"
#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "ads/AdsPlayLimitManager.h"
#include "ads/AdsServiceLike.h"
#include "ads/AttributionSdk.h"
#include "ads/EventSource.h"
#include "app/AppSdkCfg.h"
#include "app/AudioCfg.h"
#include "app/DevCfg.h"
#include "app/DevServerCfg.h"
#include "app/EventTrace.h"
#include "app/GameCfg.h"
#include "app/MetadataCfg.h"
#include "app/MissionCfg.h"
#include "app/PlayerCfg.h"
#include "app/SdkCfg.h"
#include "app/StartCommand.h"
#include "app/UICfg.h"
#include "app/ViewCfg.h"
#include "core/AppEventType.h"
#include "defs/JsonValueUtils.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "env/AppProperties.h"
#include "env/AppPropertiesCfg.h"
#include "env/Env.h"
#include "env/EnvCfg.h"
#include "env/IEnvironment.h"
#include "track/AnalyticsJournal.h"
#include "track/AnalyticsSdk.h"
#include "track/AppleSdkManager.h"
#include "track/DesktopAnalyticsSdk.h"
#include "track/DesktopAttributionSdk.h"
#include "ui/PopupMediator.h"
#include "ui/ViewFactory.h"
#include "ui/ViewRegistry.h"

namespace {

constexpr int kTargetFrameRate = 30;

template <zub::DescribedEnum E>
void RegisterNamer() {
  zub::EventKey::RegisterEnumNamer<E>([](int value) { return zub::EnumUtils::GetName(static_cast<E>(value)); });
}

}  // namespace

AppContext::AppContext() {
  RegisterEventNames();
  // Before mapBindings, so that a trace armed ahead of the start scene sees the first event.
  EventTrace::AttachTo(GetContextDispatcher());
}

void AppContext::RegisterEventNames() {
  RegisterNamer<AppEventType>();
  RegisterNamer<AdsEventType>();
  RegisterNamer<EventSource>();
}

void AppContext::BeforeMapBindings() {
  // Without a custom profile the two type arguments are ignored: the build decides.
  Env::activeProfiles(EnvCfg::GetProfiles(false, AppChannelType::demo, AppBuildType::debug));
  JsonValueUtils::RegisterCustomImporter();
  engine::Input::SetMultiTouchEnabled(true);
  if (engine::Engine* engine = engine::Engine::Current()) engine->SetTargetFrameRate(kTargetFrameRate);
}

void AppContext::mapBindings() {
  BeforeMapBindings();
  MapRootBindings();
  RunConfigurations();

  auto& initialize = GetCommandBinder().Bind(AppEventType::InitializeCommand);
  for (const auto& command : _collectedCommands) command.bindTo(initialize);
}

void AppContext::MapRootBindings() {
  auto& injection = GetInjectionBinder();

  // Fetched once: the same environment also feeds the application properties and the ads
  // configuration.
  std::shared_ptr<IEnvironment> environment = Env::sharedInstance();
  injection.Bind<IEnvironment>().ToValue(environment);
  injection.Bind<AppProperties>().ToValue(
      std::make_shared<AppProperties>(AppPropertiesCfg().CreateAppProperties(*environment)));
  injection.Bind<AppleSdkManager>().ToSingleton<AppleSdkManager>();

  // One ViewFactory under both keys, so that it is injected once.
  injection.Bind<ViewFactory, ViewRegistry>().ToSingleton<ViewFactory>();
  ViewCfg().DoConfig(*injection.GetInstance<ViewRegistry>());
  BindOutsideServices();
  AdsCfg adsCfg;
  adsCfg.env = environment;
  adsCfg.Initialize();
  injection.Bind<AdsServiceLike>().ToValue(adsCfg.adsService());
  EventTrace::RegisterDataType<AdsEvent>();
  injection.Bind<AdsPlayLimitManager>().ToSingleton<AdsPlayLimitManager>();
  injection.Bind<PopupMediator>().ToSingleton<PopupMediator>();

  engine::Log::Info("[AppContext] Bind StartCommand");
  GetCommandBinder().Bind(zub::ContextEvent::Start).To<StartCommand>().Once();
}

// The attribution and analytics services of the desktop: stand-ins that record every call
// in the analytics journal. A run that keeps no journal (tests, tours, simulations without a
// data folder) has no such services, so nothing reaches the player's data folder.
void AppContext::BindOutsideServices() {
  const auto& path = AnalyticsJournal::DefaultPath();
  if (!path) {
    engine::Log::Info("[AppContext] no analytics journal in this run: attribution and analytics are off");
    return;
  }
  auto journal = std::make_shared<AnalyticsJournal>(path);
  auto& injection = GetInjectionBinder();
  injection.Bind<AttributionSdk>().ToValue(
      std::shared_ptr<AttributionSdk>(std::make_shared<DesktopAttributionSdk>(journal)));
  injection.Bind<AnalyticsSdk>().ToValue(std::shared_ptr<AnalyticsSdk>(std::make_shared<DesktopAnalyticsSdk>(journal)));
  engine::Log::Info("[AppContext] analytics journal " + path->string());
}

std::vector<std::unique_ptr<IConfiguration>> AppContext::CreateConfigurations() const {
  std::vector<std::unique_ptr<IConfiguration>> configurations;
  configurations.push_back(std::make_unique<SdkCfg>());
  configurations.push_back(std::make_unique<MetadataCfg>());
  configurations.push_back(std::make_unique<PlayerCfg>());
  configurations.push_back(std::make_unique<GameCfg>());
  configurations.push_back(std::make_unique<MissionCfg>());
  configurations.push_back(std::make_unique<UICfg>());
  configurations.push_back(std::make_unique<AudioCfg>());
  configurations.push_back(std::make_unique<AppSdkCfg>());
  // The console and the command shell exist in development builds only.
  if (engine::Device::IsDevelopmentBuild()) configurations.push_back(std::make_unique<DevCfg>());
  if (DevServerCfg::serviceUrl()) configurations.push_back(std::make_unique<DevServerCfg>());
  return configurations;
}

void AppContext::RunConfigurations() {
  for (auto& configuration : CreateConfigurations()) {
    auto* support = dynamic_cast<ConfigurationSupport*>(configuration.get());
    if (support) support->context = this;
    configuration->DoConfig();
    if (support) {
      _collectedCommands.insert(_collectedCommands.end(), support->initializeCommands.begin(),
                                support->initializeCommands.end());
    }
  }
}
