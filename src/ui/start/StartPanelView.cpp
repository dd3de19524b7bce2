/*
 * Turns the start screen's clicks into requests on the view's own dispatcher, and shows the
 * current group's background and the best score. Init does the lasting setup and needs the
 * injected player for its pictures and numbers. OnEnable repeats what each return needs: it
 * restarts the animated scene and refreshes the score.
 */
#include "ui/start/StartPanelView.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"
#include "player/PlayerManager.h"
#include "ui/start/StartViewAnimation.h"
#include "zub/InjectionBinder.h"

void StartPanelView::Inject(zub::Injector& in) { playerManager = in.Get<PlayerManager>(); }

void StartPanelView::Init() {
  if (groupSelectBtn) {
    groupSelectBtn->onClick().AddListener([this] { eventDispatcher()->Dispatch(kShowGroupSelectPanelRequest); });
  }
  if (settingBtn) {
    settingBtn->onClick().AddListener([this] { eventDispatcher()->Dispatch(kShowSettingPanelRequest); });
  }
  // The tap button sits on the view's own object; one that is already there is reused.
  auto* tap = gameObject().GetComponent<engine::Button>();
  if (!tap) tap = gameObject().AddComponent<engine::Button>();
  tap->onClick().AddListener([this] { eventDispatcher()->Dispatch(kGameStartRequest); });
  tapButton = tap->RefTo(tap);
  SetBackground();
  ShowBestScore();
}

// May run before the references and the player are set, for instance when the component has just
// been added; the checks here and in ShowBestScore then make it do nothing.
void StartPanelView::OnEnable() {
  if (_startViewAnimation) _startViewAnimation->UpdateMissionAnim();
  ShowBestScore();
}

void StartPanelView::SetBackground() {
  engine::Transform* parent = transform().parent();
  // The background is looked up two levels above the view, as a sibling of its parent.
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  if (!grandparent || !playerManager) return;
  engine::Transform* bg = grandparent->Find(kBackgroundName);
  // The scene may come without one; the screens under it then still stand on a background.
  if (!bg) {
    engine::GameObject* object = engine::GameObject::Create(kBackgroundName, grandparent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsets({0, 0}, {0, 0});
    object->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // As first sibling it is drawn behind the others.
    object->transform().SetAsFirstSibling();
    bg = &object->transform();
  }
  // The scene keeps it hidden until something stands on it; the start screen does.
  bg->gameObject().SetActive(true);
  if (auto* image = bg->gameObject().GetComponent<engine::Image>()) {
    // The path ends in the group number: group 2 loads "UI/Bg/2".
    image->SetSprite(engine::Resources::LoadSprite("UI/Bg/" + std::to_string(playerManager->currentAlienGroup())));
  }
}

void StartPanelView::ShowBestScore() {
  if (!bestText || !playerManager) return;
  if (auto* i18n = bestText->gameObject().GetComponent<I18nedText>()) {
    i18n->SetParams({zub::Value(playerManager->maxScore)});
  }
  // A player with no score yet sees no line instead of a zero.
  bestText->gameObject().SetActive(playerManager->maxScore > 0);
}
