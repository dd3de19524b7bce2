/*
 * Picks the locale for a lookup and passes code and arguments on to the shared message source.
 * Without a fixed locale the holder is asked on each call, so a language change shows at the next
 * lookup.
 */
#include "i18n/MessageSourceAccessor.h"

#include <stdexcept>
#include <utility>

#include "i18n/LocaleContextHolder.h"

MessageSourceAccessor::MessageSourceAccessor(std::shared_ptr<const StaticMessageSource> messageSource,
                                             std::optional<std::string> defaultLocale)
    : _messageSource(std::move(messageSource)), _defaultLocale(std::move(defaultLocale)) {
  if (!_messageSource) throw std::invalid_argument("MessageSourceAccessor: messageSource is null");
}

std::string MessageSourceAccessor::GetMessage(const std::string& code,
                                              const StaticMessageSource::MessageArgs& args) const {
  const std::string locale = _defaultLocale ? *_defaultLocale : LocaleContextHolder::GetLocale();
  return _messageSource->GetMessage(code, args, locale);
}
