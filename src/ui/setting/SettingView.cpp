/*
 * Turns clicks on the settings screen into changed and saved player state. Each toggle handler
 * flips a 0/1 field of PlayerManager, saves it, redraws its button and dispatches the click sound
 * on the injected dispatcher. The language request goes out on the view's own eventDispatcher()
 * instead, where the mediator listens. Inject has to run before the handlers and SetBtnState,
 * which use the injected services directly.
 */
#include "ui/setting/SettingView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/AudioConst.h"
#include "player/PlayerManager.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

void SetChildActive(engine::Button& toggle, const char* name, bool active) {
  // A toggle without a child of this name is left as it is.
  if (engine::Transform* child = toggle.transform().Find(name)) child->gameObject().SetActive(active);
}

}  // namespace

void SettingView::Inject(zub::Injector& in) {
  playerManager = in.Get<PlayerManager>();
  dispatcher = in.Get<zub::IEventDispatcher>();
}

// A button that is not set is skipped, so a layout may leave one out.
void SettingView::Wire(const engine::Ref<engine::Button>& button, void (SettingView::*handler)()) {
  if (button) button->onClick().AddListener([this, handler] { (this->*handler)(); });
}

void SettingView::Init() {
  Wire(audioBtn, &SettingView::OnAudioClick);
  Wire(shakeBtn, &SettingView::OnShakeClick);
  Wire(dangerBtn, &SettingView::OnDangerClick);
  Wire(languageBtn, &SettingView::OnLanguageClick);
  Wire(quitBtn, &SettingView::OnQuitClick);
}

void SettingView::ShowToggleState(engine::Button& toggle, bool on) {
  // Both pairs are set in one call with opposite flags, so the on and off halves cannot show
  // together.
  SetChildActive(toggle, "on", on);
  SetChildActive(toggle, "on_text", on);
  SetChildActive(toggle, "off", !on);
  SetChildActive(toggle, "off_text", !on);
}

void SettingView::SetBtnState() {
  if (audioBtn) ShowToggleState(*audioBtn, playerManager->audioState == 1);
  if (shakeBtn) ShowToggleState(*shakeBtn, playerManager->shakeState == 1);
  if (dangerBtn) ShowToggleState(*dangerBtn, playerManager->dangerHintState == 1);
}

void SettingView::OnAudioClick() {
  // Any value but 1 counts as off and turns into 1. The result is kept because the redraw, the
  // stored value and the choice of music event all follow it.
  const bool turnOn = playerManager->audioState != 1;
  if (audioBtn) ShowToggleState(*audioBtn, turnOn);
  playerManager->audioState = turnOn ? 1 : 0;
  playerManager->SaveAudioState();
  dispatcher->Dispatch(turnOn ? "BgAudio" : "StopBgm");
  dispatcher->Dispatch(AudioConst::BtnClick);
}

void SettingView::OnShakeClick() {
  playerManager->shakeState = playerManager->shakeState == 1 ? 0 : 1;
  playerManager->SaveShakeState();
  if (shakeBtn) ShowToggleState(*shakeBtn, playerManager->shakeState == 1);
  dispatcher->Dispatch(AudioConst::BtnClick);
}

void SettingView::OnDangerClick() {
  playerManager->dangerHintState = playerManager->dangerHintState == 1 ? 0 : 1;
  playerManager->SaveDangerHintState();
  if (dangerBtn) ShowToggleState(*dangerBtn, playerManager->dangerHintState == 1);
  dispatcher->Dispatch(AudioConst::BtnClick);
}

void SettingView::OnLanguageClick() {
  eventDispatcher()->Dispatch(kOpenLanguageChangeEvent);
  dispatcher->Dispatch(AudioConst::BtnClick);
}

void SettingView::OnQuitClick() {
  gameObject().SetActive(false);
  dispatcher->Dispatch(AudioConst::BtnClick);
}
