#include "i18n/LocaleContextHolder.h"

#include "i18n/Locale.h"
#include "i18n/TextUtils.h"

std::string LocaleContextHolder::defaultLocale{Locale::ENGLISH};
std::optional<LocaleContext> LocaleContextHolder::localeContext;

void LocaleContextHolder::SetLocale(const std::string& locale) {
  if (!TextUtils::HasText(locale)) return;
  localeContext = LocaleContext{locale};
}

std::string LocaleContextHolder::GetLocale() {
  if (localeContext && TextUtils::HasText(localeContext->locale)) return localeContext->locale;
  return defaultLocale;
}

void LocaleContextHolder::setDefaultLocale(const std::string& locale) { defaultLocale = locale; }

const std::string& LocaleContextHolder::GetDefaultLocale() { return defaultLocale; }

void LocaleContextHolder::Reset() {
  defaultLocale = std::string(Locale::ENGLISH);
  localeContext.reset();
}
