#pragma once
// Hands the rating prompt's answers to ScoringGuideManager.

#include <memory>

#include "ui/BasedMediator.h"

class ScoringGuideManager;
class ScoringGuidePanelView;

namespace zub {
class Injector;
}

class ScoringGuidePanelMediator : public BasedMediator {
 public:
  // The view comes from the mediation binder, before this runs.
  void Inject(zub::Injector& in);
  void OnRegister() override;

  ScoringGuidePanelView* view = nullptr;
  std::shared_ptr<ScoringGuideManager> scoringGuideManager;
};
