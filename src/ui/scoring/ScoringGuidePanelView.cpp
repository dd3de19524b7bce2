/*
 * Turns clicks on the star row into a score and the two answers into events. A star sets the score
 * and redraws the row; "rate" and "later" each dispatch their own event, then the click, and hide
 * the panel last. The score does not travel with these events, so a listener that needs it has to
 * ask score().
 */
#include "ui/scoring/ScoringGuidePanelView.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ScoringGuidePanelView::Init() {
  SetScore(kStars);
  const std::array<engine::Button*, kStars> stars{star1.get(), star2.get(), star3.get(), star4.get(), star5.get()};
  for (int i = 0; i < kStars; ++i) {
    if (stars[static_cast<size_t>(i)])
      stars[static_cast<size_t>(i)]->onClick().AddListener([this, i] {
        // i is captured by value: the third star, i = 2, gives a score of 3.
        SetScore(i + 1);
        eventDispatcher()->Dispatch(kBtnClick);
      });
  }
  if (_rateUsBtn) {
    _rateUsBtn->onClick().AddListener([this] {
      eventDispatcher()->Dispatch(ClickRateUsButton);
      eventDispatcher()->Dispatch(kBtnClick);
      Hide();
    });
  }
  if (_laterBtn) {
    _laterBtn->onClick().AddListener([this] {
      eventDispatcher()->Dispatch(ClickLateButton);
      eventDispatcher()->Dispatch(kBtnClick);
      Hide();
    });
  }
}

void ScoringGuidePanelView::SetScore(int score) {
  _score = score;
  DrawStars(score);
}

void ScoringGuidePanelView::DrawStars(int count) {
  engine::Transform* group = _starGroup.get();
  if (!group) return;
  // Limited to the children there are: a count of 5 over 3 children lights 3.
  const int lit = std::min(count, group->childCount());
  for (int i = 0; i < group->childCount(); ++i) {
    const bool on = i < lit;
    if (auto* image = group->GetChild(i)->gameObject().GetComponent<engine::Image>()) {
      image->SetSprite(on ? _normal_star : _gray_star);
    }
    engine::Log::Info("[ScoreGuide] " + std::to_string(lit) + (on ? " true" : " false"));
  }
}
