/*
 * Loads the game's definition file and binds what is built from it: the definitions, the game
 * options, the definition repositories and the message source. The definitions come first because
 * the options and the messages both read from them. A file that fails to load throws before
 * anything here is bound.
 */
#include "app/MetadataCfg.h"

#include <memory>
#include <stdexcept>

#include "core/AppEventType.h"
#include "defs/GameDefManager.h"
#include "defs/GameDefRepositoryFactory.h"
#include "defs/GameOption.h"
#include "defs/GameOptionManager.h"
#include "defs/I18nCfg.h"
#include "engine/resources/Resources.h"
#include "env/IEnvironment.h"
#include "i18n/Locale.h"
#include "i18n/MessageSourceAccessor.h"
#include "zub/Context.h"

void MetadataCfg::DoConfig() {
  auto& binder = injectionBinder();

  auto gameDefManager = std::make_shared<GameDefManager>();
  gameDefManager->SetResourceLocation(_metadataDefault);
  gameDefManager->Initialize();
  // Nothing of the game works without its content: stop the start-up with the file named.
  if (!gameDefManager->IsLoaded()) {
    throw std::runtime_error(_metadataDefault + ": the definition file could not be read (" +
                             engine::Resources::ResolveTextPath(_metadataDefault) + ")");
  }
  binder.Bind<GameDefManager>().ToValue(gameDefManager);

  auto optionManager = std::make_shared<GameOptionManager>(AppEventType::SystemRemoteGameOptionsUpdated);
  const auto& rawOptions = gameDefManager->rawDefMetadataLib()->options;
  // A definition file without options yields an empty list, so the manager still starts.
  optionManager->SetLocalProperties(rawOptions ? *rawOptions : std::vector<RawDefOption>{});
  auto environment = binder.GetInstance<IEnvironment>();
  auto dispatcher = context->GetContextDispatcher();
  // These are bare pointers that keep nothing alive: both objects must outlive the manager's use
  // of them. They are set before Initialize() runs.
  optionManager->environment = environment.get();
  optionManager->dispatcher = dispatcher.get();
  optionManager->Initialize();
  binder.Bind<GameOptionManager>().ToValue(optionManager);
  // Taken from the manager after Initialize(), so this binding has to stay below it.
  binder.Bind<GameOption>().ToValue(optionManager->gameOptions());

  // The definition repositories start empty: a table is registered before its first query.
  binder.Bind<GameDefRepositoryFactory, IMetadataRepo>().ToValue(std::make_shared<GameDefRepositoryFactory>());

  I18nCfg i18n = I18nCfg::Create(std::string(Locale::ENGLISH), *gameDefManager);
  binder.Bind<MessageSourceAccessor>().ToValue(i18n.messageSourceAccessor());
}
