#include "game/GameView.h"

#include "zub/InjectionBinder.h"

void GameView::Inject(zub::Injector& /*in*/) {}
void GameView::Awake() {}
void GameView::Init() {}
void GameView::UpdateMainBg() {}
void GameView::DoScaleRatio(float /*ratio*/) {}
void GameView::GamePause() {}
void GameView::GameReview() {}
void GameView::ClearActiveAlien() {}
std::vector<AlienView*> GameView::GetCurrentAlien() const { return {}; }
void GameView::DoHurtDg() {}
void GameView::DoHurtRotate() {}
void GameView::FindAnchors() {}
