#pragma once
// Message lookups in a fixed locale, or in the current one when none is fixed.

#include <memory>
#include <optional>
#include <string>

#include "i18n/StaticMessageSource.h"

class MessageSourceAccessor {
 public:
  explicit MessageSourceAccessor(std::shared_ptr<const StaticMessageSource> messageSource,
                                 std::optional<std::string> defaultLocale = std::nullopt);

  std::string GetMessage(const std::string& code, const StaticMessageSource::MessageArgs& args = {}) const;

  const std::shared_ptr<const StaticMessageSource>& messageSource() const { return _messageSource; }
  const std::optional<std::string>& defaultLocale() const { return _defaultLocale; }

 private:
  std::shared_ptr<const StaticMessageSource> _messageSource;
  std::optional<std::string> _defaultLocale;
};
