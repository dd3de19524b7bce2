/*
 * Drives the settings and language screens of a started game by taps and checks what each tap
 * stores, dispatches and shows. The fixture starts the world and opens the settings by event, so
 * the first tap of a test can go straight to a button of that panel. Recorders are created after
 * that opening, which keeps its events out of the expected lists. Stored choices are read back
 * from the player prefs, and shown texts are compared with the message source for a fixed locale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/AppEventType.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "i18n/Locale.h"
#include "i18n/LocaleContextHolder.h"
#include "i18n/MessageSourceAccessor.h"
#include "ui/ScreensTestSupport.h"
#include "ui/language/LanguageSelectView.h"

namespace {

using uitest::GameWorld;

class SettingsScreensTest : public ::testing::Test, public GameWorld {
 protected:
  void SetUp() override {
    Start();
    dispatcher().Dispatch(AppEventType::SettingPanelOpen);
  }
  // Goes by whether the path lookup finds the object and does not read activeSelf, so the tests
  // rely on a closed screen no longer being found.
  bool Active(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find("Canvas/Root/" + path);
    return object != nullptr;
  }
  // Which of the toggle's children show, as "on"/"off" when they agree.
  std::string ToggleShows(const std::string& button) {
    auto shows = [&](const char* child) { return Child("SettingView", "panel/" + button + "/" + child).activeSelf(); };
    // All four children are read so that a half switched toggle, say on together with off_text,
    // ends as "mixed" and fails a comparison with either state.
    if (shows("on") && shows("on_text") && !shows("off") && !shows("off_text")) return "on";
    if (!shows("on") && !shows("on_text") && shows("off") && shows("off_text")) return "off";
    return "mixed";
  }
  // Needs the settings open on entry and leaves them open again, so the caller can tap the same
  // toggle afterwards.
  std::string ToggleShowsAfterReopening(const std::string& button) {
    TapOn("SettingView", "panel/quitBtn");
    EXPECT_FALSE(Active("SettingView"));
    dispatcher().Dispatch(AppEventType::SettingPanelOpen);
    return ToggleShows(button);
  }
};

// One toggle: row and button form its path, cacheKey names the int pref that holds 0 for off and 1
// for on, and the lists are the events expected from the tap in each direction.
struct ToggleCase {
  const char* button;
  const char* row;
  const char* cacheKey;
  std::vector<std::string> offEvents;
  std::vector<std::string> onEvents;
};

class SettingsToggleTest : public SettingsScreensTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggleTest, AToggleIsStoredAtOnceAndShownAgainOnTheNextOpening) {
  const ToggleCase& c = GetParam();
  const std::string button = std::string(c.row) + "/" + c.button;
  uitest::EventRecorder recorder(dispatcher(), {"StopBgm", "BgAudio", "BtnClick"});
  // The steps below assume a toggle that starts on; from "off" the first tap would switch the
  // wrong way.
  ASSERT_EQ(ToggleShows(button), "on");

  TapOn("SettingView", "panel/" + button);
  // The default of -1 differs from both stored values, so a key that was never written cannot pass
  // as off.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(c.cacheKey, -1), 0);
  EXPECT_EQ(ToggleShows(button), "off");
  EXPECT_EQ(recorder.names, c.offEvents);
  recorder.Clear();
  EXPECT_EQ(ToggleShowsAfterReopening(button), "off");

  // Closing and reopening the panel may have been recorded too, so the list is emptied before the
  // second tap.
  recorder.Clear();
  TapOn("SettingView", "panel/" + button);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(c.cacheKey, -1), 1);
  EXPECT_EQ(recorder.names, c.onEvents);
  EXPECT_EQ(ToggleShowsAfterReopening(button), "on");
}

// Only the audio toggle expects an event besides the click, and that event comes first. The button
// name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Toggles, SettingsToggleTest,
    ::testing::Values(
        ToggleCase{
            "audioBtn", "soundRow", PlayerManager::kAudioCacheKey, {"StopBgm", "BtnClick"}, {"BgAudio", "BtnClick"}},
        ToggleCase{"shakeBtn", "vibrationRow", PlayerManager::kShakeCacheKey, {"BtnClick"}, {"BtnClick"}},
        ToggleCase{"dangerBtn", "dangerRow", PlayerManager::kDangerHintCacheKey, {"BtnClick"}, {"BtnClick"}}),
    [](const auto& test) { return std::string(test.param.button); });

// Whether the text shows whenever its screen does: only the screen itself may be hidden.
bool ShowsWithItsScreen(I18nedText& text, engine::Transform& screens) {
  // Stops at the direct child of `screens`, which is the screen itself and so is not tested. For
  // SettingView/panel/label only label and panel are read.
  for (engine::Transform* t = &text.transform(); t && t->parent() != &screens; t = t->parent()) {
    if (!t->gameObject().activeSelf()) return false;
  }
  return true;
}

// Every text of the screens made so far, also of the hidden screens, against the messages of
// `locale`. Texts that have never shown translate themselves when they first do.
void ExpectEveryTextIn(const std::string& locale) {
  auto accessor = ContextLocator::GetInstance<MessageSourceAccessor>();
  MessageSourceAccessor fixed(accessor->messageSource(), locale);
  engine::GameObject* screens = engine::GameObject::Find("Canvas/Root");
  std::size_t checked = 0;
  for (I18nedText* i18n : screens->GetComponentsInChildren<I18nedText>(true)) {
    if (!ShowsWithItsScreen(*i18n, screens->transform())) continue;
    ++checked;
    I18nedText::Args args = i18n->MessageArgs.value_or(I18nedText::Args{});
    EXPECT_EQ(i18n->gameObject().GetComponent<engine::Text>()->text(), fixed.GetMessage(i18n->MessageCode, args))
        << i18n->MessageCode;
  }
  // Guards against an empty pass: if the filter dropped nearly all texts, the loop would compare
  // almost nothing and still succeed.
  EXPECT_GT(checked, 20u);
}

TEST_F(SettingsScreensTest, TheLanguageButtonLeadsToTheLanguageScreenInsteadOfTheSettings) {
  uitest::EventRecorder recorder(dispatcher(), {AppEventType::LanguageChangeViewOpen, "BtnClick"});
  TapOn("SettingView", "panel/languageBtn");

  EXPECT_EQ(recorder.names, (std::vector<std::string>{"LanguageChangeViewOpen", "BtnClick"}));
  EXPECT_FALSE(Active("SettingView"));
  EXPECT_TRUE(Active("LanguageSelectView"));
  EXPECT_TRUE(Active("StartView"));
}

TEST_F(SettingsScreensTest, ChoosingALanguageStoresItAndRefreshesEveryText) {
  TapOn("SettingView", "panel/languageBtn");
  engine.Step();
  // Checking English first shows that the later match with "rus" is a change and not the starting
  // state.
  ExpectEveryTextIn("en");
  uitest::EventRecorder recorder(dispatcher(), {AppEventType::Setting_LocaleChanged, "BtnClick"});

  TapOn("LanguageSelectView", "panel/eLuoSiBtn");

  EXPECT_EQ(recorder.names, (std::vector<std::string>{"Setting_LocaleChanged", "BtnClick"}));
  EXPECT_EQ(LocaleContextHolder::GetLocale(), "rus");
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerManager::kLanguageCacheKey), "rus");
  EXPECT_FALSE(Active("LanguageSelectView"));
  EXPECT_FALSE(Active("SettingView"));
  EXPECT_TRUE(Active("StartView"));
  ExpectEveryTextIn("rus");
}

TEST_F(SettingsScreensTest, ChoosingTheCurrentLanguageAgainStillStoresAndRefreshes) {
  dispatcher().Dispatch(AppEventType::LanguageChangeViewOpen);
  engine.Step();
  // Choosing the language already in use would leave the same values whether or not anything was
  // done. Deleting the key and spoiling one text makes both the storing and the refresh visible.
  engine::PlayerPrefs::DeleteKey(PlayerManager::kLanguageCacheKey);
  auto* tap = Child("StartView", "tap").GetComponent<engine::Text>();
  tap->SetText("stale");

  TapOn("LanguageSelectView", "panel/yingYuBtn");

  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerManager::kLanguageCacheKey), "en");
  EXPECT_EQ(tap->text(), "Tap to start");
}

TEST_F(SettingsScreensTest, TheLanguageScreenOffersExactlyTheNineSelectableLocales) {
  std::vector<std::string> offered;
  for (const auto& entry : LanguageSelectView::Buttons()) offered.emplace_back(entry.locale);
  std::vector<std::string> selectable(Locale::Selectable.begin(), Locale::Selectable.end());
  // Sorting makes the comparison ignore order, while duplicates still count, so a locale offered
  // twice would fail.
  std::sort(offered.begin(), offered.end());
  std::sort(selectable.begin(), selectable.end());
  EXPECT_EQ(offered, selectable);
  // The equality above would still hold if this locale were added to both lists, so its absence is
  // checked separately.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), std::string(Locale::SIMPLIFIED_CHINESE)), 0);
}

}  // namespace
