/*
 * Turns a press on a language button into a language change, and marks the language in use.
 * Buttons() ties each language button's field to its locale, and both the wiring and the colouring
 * walk this one table. Inject has to run before a language is picked, because SelectLanguage uses
 * playerManager unchecked.
 */
#include "ui/language/LanguageSelectView.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "i18n/Locale.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

// Each entry holds a pointer to a member, not a button, so one static table serves every view and
// is read as this->*entry.field.
const std::array<LanguageSelectView::LanguageButton, 9>& LanguageSelectView::Buttons() {
  static const std::array<LanguageButton, 9> buttons{{
      {&LanguageSelectView::yingYuBtn, "yingYuBtn", Locale::ENGLISH},
      {&LanguageSelectView::puTouYaBtn, "puTouYaBtn", Locale::PuTouYa},
      {&LanguageSelectView::xiBanYaBtn, "xiBanYaBtn", Locale::XiBanYa},
      {&LanguageSelectView::taiYuBtn, "taiYuBtn", Locale::TaiYu},
      {&LanguageSelectView::yinDuNiXiYaBtn, "yinDuNiXiYaBtn", Locale::YinDuNiXiYa},
      {&LanguageSelectView::maLaiXiYaBtn, "maLaiXiYaBtn", Locale::MaLaiXiYa},
      {&LanguageSelectView::yueNanBtn, "yueNanBtn", Locale::YueNan},
      {&LanguageSelectView::eLuoSiBtn, "eLuoSiBtn", Locale::RUSSIAN},
      {&LanguageSelectView::tuErQiBtn, "tuErQiBtn", Locale::TuErQi},
  }};
  return buttons;
}

void LanguageSelectView::Inject(zub::Injector& in) { playerManager = in.Get<PlayerManager>(); }

void LanguageSelectView::Init() {
  for (const auto& entry : Buttons()) {
    if (const auto& button = this->*entry.field) {
      button->onClick().AddListener([this, locale = entry.locale] { SelectLanguage(locale); });
    }
  }
  if (quitBtn) {
    quitBtn->onClick().AddListener([this] {
      Close();
      eventDispatcher()->Dispatch(kBtnClick);
    });
  }
  // OnEnable does nothing while playerManager is unset, so the colours are set here too, once it
  // has been injected.
  ShowCurrentLanguage();
}

// SelectLanguage closes the screen without recolouring, so the new choice turns green when the
// screen is enabled again.
void LanguageSelectView::OnEnable() { ShowCurrentLanguage(); }

void LanguageSelectView::SelectLanguage(std::string_view locale) {
  playerManager->ChangeLanguage(std::string(locale));
  Close();
  eventDispatcher()->Dispatch(kBtnClick);
}

void LanguageSelectView::Close() { gameObject().SetActive(false); }

void LanguageSelectView::ShowCurrentLanguage() {
  if (!playerManager) return;
  for (const auto& entry : Buttons()) {
    const auto& button = this->*entry.field;
    if (!button) continue;
    auto* image = button->gameObject().GetComponent<engine::Image>();
    const bool current = playerManager->language == entry.locale;
    if (image) image->SetSprite(engine::Resources::LoadSprite(current ? "UI/Button/green" : "UI/Button/blue"));
  }
}
