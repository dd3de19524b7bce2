#pragma once
// The game-over screen: level, score and best score under the title of how the game
// ended. The pulsing score goes on after an interstitial, "continue" goes straight on to
// the next game, "home" returns to the start screen.

#include <memory>

#include "core/BasedView.h"
#include "engine/scene/Handle.h"

class GameDefManager;
class PlayerManager;
class ScoringGuideManager;

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
namespace zub {
class IEventDispatcher;
class Injector;
}  // namespace zub

class GameOverView : public BasedView {
 public:
  static constexpr const char* kAdScoreEvent = "AdScoreEvent";
  static constexpr const char* kContinueGameEvent = "ContinueGameEvent";
  static constexpr const char* kReturnToLobbyEvent = "ReturnToLobbyEvent";

  void Inject(zub::Injector& in);
  // Wires the buttons and starts the pulse; once, when the mediator attaches.
  void Init();
  // isEvo: the mission was completed.
  void SetGameInfo(bool isEvo);

  std::shared_ptr<PlayerManager> playerManager;
  std::shared_ptr<ScoringGuideManager> scoringGuideManager;
  std::shared_ptr<zub::IEventDispatcher> dispatcher;
  std::shared_ptr<GameDefManager> defManager;

  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> currentScoreText;
  engine::Ref<engine::Text> maxScoreText;
  engine::Ref<engine::Button> adScoreBtn;
  engine::Ref<engine::Button> continueGameBtn;
  engine::Ref<engine::Button> returnBtn;
  engine::Ref<engine::Transform> evotitle;
  engine::Ref<engine::Transform> defaultTitle;
  // Shown when this game set the best score; optional.
  engine::Ref<engine::Transform> newBestNotice;
};
