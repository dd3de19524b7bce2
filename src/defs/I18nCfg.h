#pragma once
// Builds the game's messages from the definition file's string rows. It lives with the
// definitions because it reads their rows; localisation itself knows nothing of them.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "defs/RawDefStrings.h"
#include "i18n/MessageSourceAccessor.h"
#include "i18n/StaticMessageSource.h"

class GameDefManager;

class I18nCfg {
 public:
  using Column = std::string RawDefStrings::*;
  // The loaded locales and their columns, in loading order.
  static const std::array<std::pair<std::string_view, Column>, 10>& Columns();

  // A message is added only when both the code and the cell have text.
  static I18nCfg Create(const std::string& defaultLocale, const GameDefManager& gameDefManager);

  const std::string& DefaultLocale() const { return _defaultLocale; }
  const std::shared_ptr<StaticMessageSource>& messageSource() const { return _messageSource; }
  // The accessor to bind as the shared MessageSourceAccessor.
  const std::shared_ptr<::MessageSourceAccessor>& messageSourceAccessor() const { return _messageSourceAccessor; }

 private:
  std::string _defaultLocale;
  std::shared_ptr<StaticMessageSource> _messageSource;
  std::shared_ptr<::MessageSourceAccessor> _messageSourceAccessor;
};
