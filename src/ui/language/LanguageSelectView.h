#pragma once
// The nine-language screen. A choice goes through PlayerManager (which stores it and makes
// every text refresh) and closes the screen; so does the close button. The button of the
// language in use is drawn green. Like every button of the game, each one clicks.

#include <array>
#include <memory>
#include <string_view>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class PlayerManager;

namespace engine {
class Button;
}
namespace zub {
class Injector;
}

class LanguageSelectView : public BasedView {
 public:
  // Every button plays the click, through the mediator, after it has done its work.
  static constexpr const char* kBtnClick = "BtnClick";

  struct LanguageButton {
    engine::Ref<engine::Button> LanguageSelectView::*field;
    std::string_view name;
    std::string_view locale;
  };
  // In the order they are shown.
  static const std::array<LanguageButton, 9>& Buttons();

  void Inject(zub::Injector& in);
  // Wires the buttons; once, when the mediator attaches.
  void Init();
  void OnEnable() override;

  void SelectLanguage(std::string_view locale);
  void Close();

  std::shared_ptr<PlayerManager> playerManager;
  engine::Ref<engine::Button> quitBtn;
  engine::Ref<engine::Button> yingYuBtn;
  engine::Ref<engine::Button> puTouYaBtn;
  engine::Ref<engine::Button> xiBanYaBtn;
  engine::Ref<engine::Button> taiYuBtn;
  engine::Ref<engine::Button> yinDuNiXiYaBtn;
  engine::Ref<engine::Button> maLaiXiYaBtn;
  engine::Ref<engine::Button> yueNanBtn;
  engine::Ref<engine::Button> eLuoSiBtn;
  engine::Ref<engine::Button> tuErQiBtn;

 private:
  void ShowCurrentLanguage();
};
