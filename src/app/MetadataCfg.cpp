#include "app/MetadataCfg.h"

void MetadataCfg::DoConfig() {
  // GameDefManager: created with resourceLocation = _metadataDefault, Initialize(), bound as
  //   value; comes with the definitions.
  // GameOptionManager: SetLocalProperties(the "options" rows of the loaded data), environment
  //   = the bound IEnvironment, dispatcher = the context dispatcher, Initialize(), bound as
  //   value; GameOption bound as value to its gameOptions.
  // GameDefRepositoryFactory: one object bound as value under GameDefRepositoryFactory and
  //   IMetadataRepo.
  // MessageSourceAccessor: value, the MessageSourceAccessor of
  //   I18nCfg.Create(Locale.ENGLISH, gameDefManager); comes with the message source.
}
