#pragma once
// The pause screen, shown when the player stops steering: a tap anywhere resumes. An
// interstitial may show as it opens (an option), and one more when it stands for
// insAdTimeLimit seconds; never more than that one per opening.

#include <memory>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class AdsServiceLike;
class GameOption;
class PlayerManager;

namespace engine {
class Button;
}
namespace zub {
class Injector;
}

class GamePauseView : public BasedView {
 public:
  static constexpr const char* kGamePauseOver = "GamePauseOver";

  void Inject(zub::Injector& in);
  // Takes the delay from the options and wires the full-screen tap, disabled until the
  // screen is shown; once, when the mediator attaches.
  void Init();
  void ShowGamePausedView();
  void OnTap();
  void Update() override;

  std::shared_ptr<AdsServiceLike> serviceLike;
  std::shared_ptr<GameOption> gameOption;
  std::shared_ptr<PlayerManager> playerManager;

  engine::Ref<engine::Button> tapButton;
  int insAdTimeLimit = 3;
  bool startAdLimit = false;
  float adCompleteTime = 0;
};
