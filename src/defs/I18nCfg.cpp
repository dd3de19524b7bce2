/*
 * Turns the string rows into messages, one for each filled cell, by walking a table that pairs
 * locales with row columns. Create needs the definitions to be loaded already; without string rows
 * it still returns a usable source and accessor, only with no messages.
 */
#include "defs/I18nCfg.h"

#include "defs/GameDefManager.h"
#include "i18n/Locale.h"
#include "i18n/TextUtils.h"

const std::array<std::pair<std::string_view, I18nCfg::Column>, 10>& I18nCfg::Columns() {
  // The array size is fixed at ten, so a new locale needs the size changed here and in the header.
  // A missing entry would compile and leave a null column pointer, which Create would then follow.
  static const std::array<std::pair<std::string_view, Column>, 10> columns{{
      {Locale::SIMPLIFIED_CHINESE, &RawDefStrings::zhcnValue},
      {Locale::ENGLISH, &RawDefStrings::enValue},
      {Locale::PuTouYa, &RawDefStrings::protValue},
      {Locale::XiBanYa, &RawDefStrings::spanValue},
      {Locale::TaiYu, &RawDefStrings::thaiValue},
      {Locale::YinDuNiXiYa, &RawDefStrings::indonValue},
      {Locale::MaLaiXiYa, &RawDefStrings::melaValue},
      {Locale::YueNan, &RawDefStrings::vietnValue},
      {Locale::RUSSIAN, &RawDefStrings::rusValue},
      {Locale::TuErQi, &RawDefStrings::turkValue},
  }};
  return columns;
}

I18nCfg I18nCfg::Create(const std::string& defaultLocale, const GameDefManager& gameDefManager) {
  I18nCfg cfg;
  // Only kept for callers to read; neither the source nor the accessor receives it here.
  cfg._defaultLocale = defaultLocale;
  cfg._messageSource = std::make_shared<StaticMessageSource>();
  if (const auto* rows = gameDefManager.GetStringItems()) {
    for (const auto& row : *rows) {
      if (!TextUtils::HasText(row.code)) continue;
      for (const auto& [locale, column] : Columns()) {
        const std::string& message = row.*column;
        if (TextUtils::HasText(message)) cfg._messageSource->AddMessage(row.code, std::string(locale), message);
      }
    }
  }
  cfg._messageSourceAccessor = std::make_shared<::MessageSourceAccessor>(cfg._messageSource);
  return cfg;
}
