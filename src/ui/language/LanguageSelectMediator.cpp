/*
 * Sets the view up when it is registered and repeats its click event on the context dispatcher.
 */
#include "ui/language/LanguageSelectMediator.h"

void LanguageSelectMediator::Inject(zub::Injector& in) { view->Inject(in); }

void LanguageSelectMediator::OnRegister() {
  view->Init();
  view->eventDispatcher()->AddListener(LanguageSelectView::kBtnClick,
                                       [this] { contextDispatcher->Dispatch(LanguageSelectView::kBtnClick); });
}
