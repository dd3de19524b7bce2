/*
 * Sets up the settings view and, when the view asks for the language screen, deactivates the view
 * before announcing LanguageChangeViewOpen to the context.
 */
#include "ui/setting/SettingMediator.h"

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"

void SettingMediator::Inject(zub::Injector& in) { view->Inject(in); }

void SettingMediator::OnRegister() {
  view->Init();
  view->eventDispatcher()->AddListener(SettingView::kOpenLanguageChangeEvent, [this] { OpenLanguageChange(); });
}

void SettingMediator::OpenLanguageChange() {
  view->gameObject().SetActive(false);
  contextDispatcher->Dispatch(AppEventType::LanguageChangeViewOpen);
}
