/*
 * Binds the rating panel's events: a rating or a postponement goes to the manager, and the button
 * click is passed on to the context.
 */
#include "ui/scoring/ScoringGuidePanelMediator.h"

#include "player/ScoringGuideManager.h"
#include "ui/scoring/ScoringGuidePanelView.h"
#include "zub/InjectionBinder.h"

void ScoringGuidePanelMediator::Inject(zub::Injector& in) {
  BasedMediator::Inject(in);
  view = &ViewAs<ScoringGuidePanelView>();
  scoringGuideManager = in.Get<ScoringGuideManager>();
}

void ScoringGuidePanelMediator::OnRegister() {
  view->Init();
  auto& local = *view->eventDispatcher();
  // The score is read when the event arrives, so it is the view's value at that moment.
  local.AddListener(ScoringGuidePanelView::ClickRateUsButton,
                    [this] { scoringGuideManager->onRequestRateUs(view->score()); });
  local.AddListener(ScoringGuidePanelView::ClickLateButton, [this] { scoringGuideManager->onRequestLater(); });
  local.AddListener(ScoringGuidePanelView::kBtnClick,
                    [this] { contextDispatcher->Dispatch(ScoringGuidePanelView::kBtnClick); });
}
