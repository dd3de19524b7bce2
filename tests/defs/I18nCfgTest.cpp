/*
 * Checks the path from the string rows of the definitions to localized messages. A config object
 * built from a definition manager turns the locale columns into a message source, and an accessor
 * on top of it picks the locale from a global holder. A code without a message comes back as the
 * code itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DefsTestSupport.h"
#include "defs/GameDefManager.h"
#include "defs/I18nCfg.h"
#include "i18n/LocaleContextHolder.h"

namespace {

TEST(I18nCfgTest, TenColumnsInLoadingOrder) {
  std::vector<std::string> locales;
  for (const auto& [locale, column] : I18nCfg::Columns()) locales.emplace_back(locale);
  EXPECT_EQ(locales,
            (std::vector<std::string>{"zh_CN", "en", "prot", "span", "thai", "indon", "mela", "vietn", "rus", "turk"}));
  // Index 8 counts from zero, so it is the ninth column. This ties the locale name "rus" to the
  // member it is read from, which the list of names alone would not show.
  EXPECT_EQ(I18nCfg::Columns()[8].second, &RawDefStrings::rusValue);
}

TEST(I18nCfgTest, BlankCellLeavesTheCodeMissingInThatLocaleOnly) {
  auto metadata = MinimalMetadata();
  nlohmann::json row = {{"code", "hud.score"}};
  for (const char* column : {"zhcnValue", "enValue", "protValue", "spanValue", "thaiValue", "indonValue", "melaValue",
                             "vietnValue", "rusValue", "turkValue"}) {
    row[column] = std::string(column) + " {0}";
  }
  // A cell of spaces counts as blank, so "rus" has no entry and returns the code below, while
  // "turk" still has its text.
  row["rusValue"] = "  ";
  metadata["strings"] = {row, {{"code", " "}, {"enValue", "no code"}}};
  GameDefManager defs;
  defs.InitializeFromText(metadata.dump(), "Config/metadata");

  I18nCfg cfg = I18nCfg::Create("en", defs);
  const auto& source = *cfg.messageSource();
  EXPECT_EQ(cfg.DefaultLocale(), "en");
  EXPECT_EQ(source.GetMessage("hud.score", {zub::Value(5)}, "rus"), "hud.score");
  EXPECT_EQ(source.GetMessage("hud.score", {zub::Value(5)}, "turk"), "turkValue 5");
  EXPECT_EQ(source.GetMessage("hud.score", {zub::Value(5)}, "zh_CN"), "zhcnValue 5");
  // The second row has an English text but a blank code, so it adds nothing and "en" holds just
  // hud.score.
  EXPECT_EQ(source.messagesRepo().at("en").size(), 1u);

  // The holder is global state, so it is reset before use and again at the end to keep "vietn"
  // from reaching other tests.
  LocaleContextHolder::Reset();
  LocaleContextHolder::SetLocale("vietn");
  EXPECT_EQ(cfg.messageSourceAccessor()->GetMessage("hud.score", {zub::Value(2)}), "vietnValue 2");
  // The accessor has no locale of its own, which is why the call above followed the holder.
  EXPECT_FALSE(cfg.messageSourceAccessor()->defaultLocale());
  LocaleContextHolder::Reset();
}

TEST(I18nCfgTest, NothingLoadedGivesAnEmptySource) {
  GameDefManager defs;
  I18nCfg cfg = I18nCfg::Create("en", defs);
  EXPECT_TRUE(cfg.messageSource()->messagesRepo().empty());
  EXPECT_EQ(cfg.messageSourceAccessor()->GetMessage("game.title"), "game.title");
}

}  // namespace
