/*
 * Checks how I18nedText fills a Text from the message source of the current locale: when the
 * component starts, when the locale changes, and when its code or arguments are replaced. The
 * fixture gives each test a fresh context with an English and a "rus" table, and Localised plants
 * a text reading "placeholder", so a text that was never translated is easy to recognise. The
 * first translation happens in an engine step; later locale changes arrive through the context's
 * dispatcher.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AppEventType.h"
#include "engine/render/UiFixture.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "i18n/LocaleContextHolder.h"
#include "i18n/MessageSourceAccessor.h"
#include "i18n/StaticMessageSource.h"
#include "ui/UiTestSupport.h"
#include "zub/Context.h"

namespace {

using engine::GameObject;

class I18nedTextTest : public engine::testing::UiFixture {
 protected:
  void SetUp() override {
    // The locale is static state that outlives a fixture, so it is reset before and after each
    // test. A test ending in "rus" would otherwise pass that language on.
    LocaleContextHolder::Reset();
    auto source = std::make_shared<StaticMessageSource>();
    for (const auto& [code, en, rus] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"start.tap", "Tap to start", "Нажмите, чтобы начать"},
             {"start.best", "Best: {0}", "Рекорд: {0}"},
             {"hud.next", "Next", "Далее"}}) {
      source->AddMessage(code, "en", en);
      source->AddMessage(code, "rus", rus);
    }
    context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
    context->GetInjectionBinder().Bind<MessageSourceAccessor>().ToValue(
        std::make_shared<MessageSourceAccessor>(source));
  }
  void TearDown() override {
    // Objects are destroyed while the dispatcher still exists, because a started component has a
    // listener there to remove.
    engine.scene().DestroyAll();
    context.reset();
    LocaleContextHolder::Reset();
  }

  // A text object with the component, or the component on a child of the text.
  engine::Text* Localised(const std::string& code, bool onChild = false) {
    GameObject* object = Box("text", nullptr, {0, 0}, {300, 60});
    auto* text = object->AddComponent<engine::Text>();
    text->SetText("placeholder");
    GameObject* holder = onChild ? GameObject::Create("code", &object->transform()) : object;
    // The code is assigned before any engine step, so it is in place when the component starts.
    holder->AddComponent<I18nedText>()->MessageCode = code;
    return text;
  }
  void ChangeLocale(const std::string& locale) {
    // The holder changes first, so a listener that reads it while handling the event finds the new
    // locale.
    LocaleContextHolder::SetLocale(locale);
    context->GetContextDispatcher()->Dispatch(AppEventType::Setting_LocaleChanged, locale);
  }

  std::unique_ptr<zub::Context> context;
};

TEST_F(I18nedTextTest, EveryStartedTextFollowsTheLocaleAlsoWhileHidden) {
  engine::Text* shown = Localised("start.tap");
  engine::Text* parentText = Localised("hud.next", true);
  engine::Text* hidden = Localised("start.tap");
  engine::Text* neverStarted = Localised("start.tap");
  // Deactivated before the first step, this one never starts; "hidden" is switched off only after
  // the step, so it has started and keeps listening.
  neverStarted->gameObject().SetActive(false);
  engine.Step();
  hidden->gameObject().SetActive(false);
  EXPECT_EQ(shown->text(), "Tap to start");
  EXPECT_EQ(parentText->text(), "Next");

  ChangeLocale("rus");

  EXPECT_EQ(shown->text(), "Нажмите, чтобы начать");
  EXPECT_EQ(parentText->text(), "Далее");
  EXPECT_EQ(hidden->text(), "Нажмите, чтобы начать");
  // A text that never started translates itself once it does.
  EXPECT_EQ(neverStarted->text(), "placeholder");
  neverStarted->gameObject().SetActive(true);
  engine.Step();
  EXPECT_EQ(neverStarted->text(), "Нажмите, чтобы начать");
}

TEST_F(I18nedTextTest, TheMessageTakesItsArgumentsAsTheComponentSays) {
  struct Case {
    std::string label;
    std::string code;
    std::optional<I18nedText::Args> args;
    bool hasMessageArgs;
    std::string expected;
  };
  // With "Best: {0}", the argument 1200 gives "Best: 1200". The flag without arguments fills in a
  // blank, hence two spaces at the end, and with neither the pattern shows as it is. An unknown
  // code shows itself, while an empty or blank one leaves the text alone.
  const std::vector<Case> cases = {
      {"given arguments", "start.best", I18nedText::Args{zub::Value(1200)}, false, "Best: 1200"},
      {"a blank argument", "start.best", std::nullopt, true, "Best:  "},
      {"no arguments", "start.best", std::nullopt, false, "Best: {0}"},
      {"an unknown code", "no.such.code", std::nullopt, false, "no.such.code"},
      {"no code", "", std::nullopt, false, "placeholder"},
      {"a blank code", "  ", std::nullopt, false, "placeholder"},
  };
  for (const auto& c : cases) {
    engine::Text* text = Localised(c.code);
    auto* i18n = text->gameObject().GetComponent<I18nedText>();
    i18n->MessageArgs = c.args;
    i18n->hasMessageArgs = c.hasMessageArgs;
    engine.Step();
    EXPECT_EQ(text->text(), c.expected) << c.label;
  }
}

TEST_F(I18nedTextTest, NewCodesAndArgumentsShowAtOnce) {
  engine::Text* text = Localised("start.tap");
  engine.Step();
  auto* i18n = text->gameObject().GetComponent<I18nedText>();

  // No engine step follows, so both setters must redraw by themselves. SetParams keeps the code
  // set here.
  i18n->SetMessage("start.best", I18nedText::Args{zub::Value(7)});
  EXPECT_EQ(text->text(), "Best: 7");
  i18n->SetParams({zub::Value(8)});
  EXPECT_EQ(text->text(), "Best: 8");
}

TEST_F(I18nedTextTest, ADestroyedTextStopsListening) {
  auto& dispatcher = *context->GetContextDispatcher();
  const std::size_t before = dispatcher.ListenerCount(AppEventType::Setting_LocaleChanged);
  engine::Text* text = Localised("start.tap");
  engine.Step();
  EXPECT_EQ(dispatcher.ListenerCount(AppEventType::Setting_LocaleChanged), before + 1);

  // The listener count is read only after another step, which completes the destruction.
  GameObject::Destroy(&text->gameObject());
  engine.Step();
  EXPECT_EQ(dispatcher.ListenerCount(AppEventType::Setting_LocaleChanged), before);
  ChangeLocale("rus");
}

TEST_F(I18nedTextTest, WithoutAContextTheTextKeepsWhatItShows) {
  context.reset();
  engine::Text* text = Localised("start.tap");
  engine.Step();
  EXPECT_EQ(text->text(), "placeholder");
}

}  // namespace
