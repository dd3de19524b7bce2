/*
 * Shows the pause screen's ads and reports the tap that ends it. ShowGamePausedView starts a
 * countdown, Update shows an interstitial once it has run out, and OnTap cancels it, hides the
 * screen and dispatches the event. Init has to come first, as it adds the tap listener and takes
 * the delay.
 */
#include "ui/pause/GamePauseView.h"

#include "ads/AdsServiceLike.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "player/PlayerManager.h"
#include "zub/InjectionBinder.h"

void GamePauseView::Inject(zub::Injector& in) {
  serviceLike = in.Get<AdsServiceLike>();
  gameOption = in.Get<GameOption>();
  playerManager = in.Get<PlayerManager>();
}

void GamePauseView::Init() {
  insAdTimeLimit = gameOption->insAdTimeLimit;
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) button = gameObject().AddComponent<engine::Button>();
  button->SetInteractable(false);
  button->onClick().AddListener([this] { OnTap(); });
  tapButton = button->RefTo(button);
}

void GamePauseView::ShowGamePausedView() {
  // This option gates the opening ad only; the countdown below starts either way.
  if (gameOption->noActionInitAdState == 1) {
    if (tapButton) tapButton->SetInteractable(false);
    serviceLike->ShowInterstitialAd(
        EventSource::GamePause, [] {}, false);
    if (tapButton) tapButton->SetInteractable(true);
  } else {
    if (tapButton) tapButton->SetInteractable(true);
    engine::Log::Info("[GamePauseView] noActionInitAdState is Off");
  }
  startAdLimit = true;
  // Opened at 10 with a limit of 3, the ad comes on the first Update after 13.
  adCompleteTime = engine::Time::time() + static_cast<float>(insAdTimeLimit);
}

void GamePauseView::OnTap() {
  engine::Log::Info("[GamePauseView] resumed");
  startAdLimit = false;
  gameObject().SetActive(false);
  eventDispatcher()->Dispatch(kGamePauseOver);
}

void GamePauseView::Update() {
  if (!startAdLimit || engine::Time::time() <= adCompleteTime) return;
  startAdLimit = false;
  serviceLike->ShowInterstitialAd(
      EventSource::GamePause, [] {}, false);
}
