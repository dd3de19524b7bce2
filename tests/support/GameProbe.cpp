/*
 * Gives tests direct control of one running game: start it, put aliens and props at chosen places,
 * step it and read back what it dispatched or logged. StartGame has to come before the spawn
 * helpers, since it opens the field and silences the automatic spawners. The game parts are looked
 * up at each call rather than cached.
 */
#include "GameProbe.h"

#include <algorithm>

#include "core/AppEventType.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/AlienView.h"
#include "game/AlienViewCreater.h"
#include "game/MouseActionController.h"
#include "game/PropCreater.h"
#include "game/ResManager.h"
#include "player/PlayerManager.h"
#include "zub/ContextLocator.h"
#include "zub/EventDispatcher.h"

// Input state is not part of the probe, so it is reset at both ends to keep one test's input out
// of the next.
GameProbe::GameProbe(uint64_t seed) : game(seed) { engine::Input::Reset(); }

GameProbe::~GameProbe() { engine::Input::Reset(); }

zub::IEventDispatcher& GameProbe::dispatcher() const { return game.dispatcher(); }
// The lookups below are dereferenced without a check, so each part must exist in the game when its
// accessor is called.
MouseActionController& GameProbe::controller() const { return *game.Get<MouseActionController>(); }
AlienViewCreater& GameProbe::spawner() const { return *game.Get<AlienViewCreater>(); }
PropCreater& GameProbe::props() const { return *game.Get<PropCreater>(); }
PlayerManager& GameProbe::player() const { return *game.Get<PlayerManager>(); }
AlienView* GameProbe::Avatar() const { return controller().CurrentAvatarView(); }

engine::Vector2 GameProbe::AvatarPosition() const {
  engine::Transform* avatar = controller().avatarTransform();
  // Without an avatar this is a default vector, which a caller cannot tell from a real position.
  return avatar ? avatar->position().xy() : engine::Vector2{};
}

void GameProbe::StartGame(int group, int level) {
  game.OpenGame(group);
  game.StartGame(level);
  // Set after the game has started, so that the start cannot turn the spawners on again.
  spawner().startAnimalCreate = false;
  props().startCheckCreateTime = false;
  // Nobody drags in most tests; the idle pause would freeze the field under them.
  controller().NotMoveCheckLimit = 1e9f;
  // Let the opening zoom settle, so screen positions given by tests stay put.
  RunFor(1.2f);
  // Drops the dispatches of the opening, so Count and LastData cover only what the test causes.
  // The log is not cleared.
  ClearRecord();
}

void GameProbe::Step(int frames) { game.Step(frames); }
void GameProbe::RunFor(float seconds) { game.StepSeconds(seconds); }

void GameProbe::Place(engine::GameObject& object, engine::Vector2 screen) { object.transform().SetPosition(screen); }

AlienView* GameProbe::SpawnAlien(int level, engine::Vector2 screen) {
  auto res = game.Get<ResManager>();
  // The creator is called directly, so it works although automatic spawning is off.
  AlienView* view = spawner().CreateAnimalView(level, res->GetAlienViewPar());
  if (!view) return nullptr;
  Place(view->gameObject(), screen);
  return view;
}

engine::GameObject* GameProbe::SpawnProp(AlienPropType kind, engine::Vector2 screen) {
  engine::GameObject* prop = props().CreatProp(kind);
  if (!prop) return nullptr;
  // Running tweens on the prop and its first child would keep animating it, so they are stopped
  // before it is placed.
  engine::Tweens::Kill(prop);
  if (prop->transform().childCount() > 0) engine::Tweens::Kill(&prop->transform().GetChild(0)->gameObject());
  Place(*prop, screen);
  return prop;
}

int GameProbe::Count(const std::string& key) const {
  const std::vector<std::string> keys = Keys();
  return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

const std::any* GameProbe::LastData(const std::string& key) const {
  const auto& record = game.record();
  // Searches from the end, so the newest dispatch wins. The pointer leads into the record entry
  // and must not be kept past ClearRecord().
  for (auto it = record.rbegin(); it != record.rend(); ++it)
    if (it->key.Name() == key) return &it->data;
  return nullptr;
}

// Matches whole lines, counted from the construction of the probe.
int GameProbe::CountLog(const std::string& line) const { return static_cast<int>(log.Count(line)); }
