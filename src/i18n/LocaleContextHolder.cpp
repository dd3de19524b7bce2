/*
 * Keeps the default and the chosen locale in one state object of the engine's services, fetched
 * anew by each method. Reads prefer the chosen locale and fall back to the default.
 */
#include "i18n/LocaleContextHolder.h"

#include "engine/services/Services.h"
#include "i18n/Locale.h"
#include "i18n/TextUtils.h"

namespace {

struct LocaleState {
  std::string defaultLocale{Locale::ENGLISH};
  std::optional<LocaleContext> localeContext;
};

LocaleState& State() { return engine::Services::Require("LocaleContextHolder").Get<LocaleState>(); }

}  // namespace

void LocaleContextHolder::SetLocale(const std::string& locale) {
  if (!TextUtils::HasText(locale)) return;
  State().localeContext = LocaleContext{locale};
}

std::string LocaleContextHolder::GetLocale() {
  const LocaleState& state = State();
  if (state.localeContext && TextUtils::HasText(state.localeContext->locale)) return state.localeContext->locale;
  return state.defaultLocale;
}

void LocaleContextHolder::setDefaultLocale(const std::string& locale) { State().defaultLocale = locale; }

// The reference points into the shared state, so a later setDefaultLocale or Reset changes the
// text behind it.
const std::string& LocaleContextHolder::GetDefaultLocale() { return State().defaultLocale; }

void LocaleContextHolder::Reset() { State() = LocaleState(); }
