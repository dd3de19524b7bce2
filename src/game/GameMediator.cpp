#include "game/GameMediator.h"

#include "game/GameView.h"
#include "zub/InjectionBinder.h"

void GameMediator::Inject(zub::Injector& /*in*/) {}
void GameMediator::OnRegister() {}
void GameMediator::UserLevelUp() {}
void GameMediator::OnGamePause() {}
void GameMediator::OnGameOver() {}
void GameMediator::OnGameReview() {}
void GameMediator::OnGamePauseOver() {}
void GameMediator::ClearCurrentGame() {}
void GameMediator::PlayHurtEffect() {}
void GameMediator::ShowAlienWaveNotice() {}
void GameMediator::HideGameView() {}
void GameMediator::CheckViewScale() {}
float GameMediator::LevelScaleRatio() const { return 1; }
