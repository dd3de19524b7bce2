/*
 * Checks the text lookup of the game: templates stored by code and locale, their positional
 * arguments, and the choice of the current locale. A lookup goes from an accessor, which supplies
 * the locale, to the message source, which finds the template and fills it in. Failures never
 * throw here: a missing text shows its code, and a template that can't be filled is shown raw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "i18n/Locale.h"
#include "i18n/LocaleContextHolder.h"
#include "i18n/MessageSourceAccessor.h"
#include "i18n/StaticMessageSource.h"
#include "support/LogRecorder.h"

namespace {

class MessageSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locale holder is static, so it is reset before and after each test to keep one test's
    // locale out of the next.
    LocaleContextHolder::Reset();
    source->AddMessage("hud.score", "en", "Score {0}");
    source->AddMessage("hud.score", "rus", "Очки {0}");
    source->AddMessage("game.title", "en", "Gobble Galaxy");
  }
  void TearDown() override { LocaleContextHolder::Reset(); }

  std::shared_ptr<StaticMessageSource> source = std::make_shared<StaticMessageSource>();
};

TEST_F(MessageSourceTest, UnknownLocaleShowsTheCodeAndWarnsOncePerLookup) {
  LogRecorder warnings;
  EXPECT_EQ(source->GetMessage("game.title", {}, "fr"), "game.title");
  // Arguments play no part when the code isn't found: the bare code comes back. The second lookup
  // warns again, hence two lines in all.
  EXPECT_EQ(source->GetMessage("hud.score", {zub::Value(3)}, "fr"), "hud.score");
  ASSERT_EQ(warnings.Lines(engine::LogLevel::Warning).size(), 2u);
  EXPECT_EQ(warnings.Lines(engine::LogLevel::Warning)[0], "[i18n] Not found message for locale:fr, code:game.title");
}

TEST_F(MessageSourceTest, CodeMissingInOneLocaleDoesNotFallBackToAnother) {
  EXPECT_EQ(source->GetMessage("game.title", {}, "rus"), "game.title");
  EXPECT_EQ(source->GetMessage("game.title", {}, "en"), "Gobble Galaxy");
}

TEST_F(MessageSourceTest, FormatsPositionalArgumentsOrReturnsTheRawTemplate) {
  struct Case {
    std::string pattern;
    StaticMessageSource::MessageArgs args;
    std::string expected;
  };
  // Formatting is all or nothing: with one argument, "{0} and {1}" stays wholly raw and isn't half
  // filled. A width of 256 is still taken (255 spaces and the x), 257 is not. A width taken from
  // another argument is refused too, as its size isn't visible in the template.
  const std::vector<Case> cases = {
      {"Score {0}", {zub::Value(120)}, "Score 120"},
      {"{1} of {0}", {zub::Value("3"), zub::Value(2)}, "2 of 3"},
      {"Lv.{0} {0}", {zub::Value(1.5)}, "Lv.1.5 1.5"},
      {"{{literal}} {0}", {zub::Value(true)}, "{literal} True"},
      {"Score {0}", {}, "Score {0}"},
      {"{0} and {1}", {zub::Value(1)}, "{0} and {1}"},
      {"auto {}", {zub::Value(1)}, "auto {}"},
      {"open {0", {zub::Value(1)}, "open {0"},
      // Widths and precisions stay small: one placeholder never writes megabytes.
      {"{0:*^7}|{1:.2}", {zub::Value("abc"), zub::Value("wxyz")}, "**abc**|wx"},
      {"[{0:>256}]", {zub::Value("x")}, "[" + std::string(255, ' ') + "x]"},
      {"Best: {0:>100000000}", {zub::Value(5)}, "Best: {0:>100000000}"},
      {"{0:0257}", {zub::Value(5)}, "{0:0257}"},
      {"{0:.99999999999999999999}", {zub::Value("x")}, "{0:.99999999999999999999}"},
      {"{0:>{1}}", {zub::Value("x"), zub::Value(100000000)}, "{0:>{1}}"},
  };
  for (const auto& c : cases) {
    // A source for each case, since adding the same code twice to one source would count as a
    // duplicate.
    StaticMessageSource local;
    local.AddMessage("code", "en", c.pattern);
    EXPECT_EQ(local.GetMessage("code", c.args, "en"), c.expected) << c.pattern;
  }
}

TEST_F(MessageSourceTest, AccessorFollowsTheCurrentLocaleUnlessFixed) {
  MessageSourceAccessor following(source);
  MessageSourceAccessor fixed(source, std::string(Locale::ENGLISH));
  // The locale changes after both accessors were made, so the following one has to read it at each
  // lookup and not once when it is built.
  LocaleContextHolder::SetLocale(std::string(Locale::RUSSIAN));
  EXPECT_EQ(following.GetMessage("hud.score", {zub::Value(7)}), "Очки 7");
  EXPECT_EQ(fixed.GetMessage("hud.score", {zub::Value(7)}), "Score 7");
}

TEST_F(MessageSourceTest, BlankLocaleKeepsThePreviousOne) {
  LocaleContextHolder::SetLocale("thai");
  // Blank covers spaces, tabs and newlines as well as the empty string.
  for (const std::string blank : {"", "   ", "\t\n"}) {
    LocaleContextHolder::SetLocale(blank);
    EXPECT_EQ(LocaleContextHolder::GetLocale(), "thai") << "[" << blank << "]";
  }
}

TEST_F(MessageSourceTest, WithoutContextTheDefaultLocaleApplies) {
  EXPECT_EQ(LocaleContextHolder::GetLocale(), "en");
  LocaleContextHolder::setDefaultLocale("span");
  EXPECT_EQ(LocaleContextHolder::GetLocale(), "span");
}

TEST_F(MessageSourceTest, DuplicateCodeKeepsTheLaterTemplateAndWarns) {
  LogRecorder warnings;
  source->AddMessage("game.title", "en", "Gobble Galaxy 2");
  EXPECT_EQ(source->GetMessage("game.title", {}, "en"), "Gobble Galaxy 2");
  // The one warning comes from the second AddMessage; SetUp added the first text before the
  // recorder existed, and the lookup itself stays silent.
  EXPECT_EQ(warnings.Lines(engine::LogLevel::Warning).size(), 1u);
}

TEST(LocaleTest, SelectableLocalesAreTheNineLanguagesOfTheSettings) {
  for (const char* name : {"en", "rus", "prot", "span", "thai", "indon", "mela", "vietn", "turk"}) {
    EXPECT_TRUE(Locale::IsSelectable(name)) << name;
  }
  // Names must match exactly, case included: "en" can be selected, "EN" can't.
  for (const char* name : {"zh_CN", "fr", "", "EN"}) EXPECT_FALSE(Locale::IsSelectable(name)) << name;
}

}  // namespace
