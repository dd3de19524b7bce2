/*
 * Spawns aliens in two alternating modes. Update either releases ordinary groups at intervals or
 * starts a wave coroutine, then stands aside until the coroutine clears isAlienWaveActive and
 * resets both timers. Both modes go through CreateAlienView, which builds the actor, places it and
 * starts its crossing. startAnimalCreate gates them both and is switched by pause and resume.
 * Inject must run before Init, and the position manager must already be initialised by then,
 * because its move length is copied once.
 */
#include "game/AlienViewCreater.h"

#include <stdexcept>
#include <string>

#include "core/AppEventType.h"
#include "defs/CreateLimitDef.h"
#include "defs/GameDefManager.h"
#include "defs/GameOption.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/AlienCreatePosManager.h"
#include "game/AlienManager.h"
#include "game/AlienView.h"
#include "game/DangerCue.h"
#include "game/GameView.h"
#include "game/ResManager.h"
#include "player/PlayerManager.h"
#include "util/ObjectUtils.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

namespace {

constexpr float kFirstSpawnDelay = 1;
constexpr float kWaveWarningSeconds = 3;
constexpr float kWavePausedPollSeconds = 0.1f;
constexpr float kWaveMaxGroupGap = 0.1f;
constexpr float kWaveTailSeconds = 5;
// Group members after the first queue up this far apart behind it, with some jitter.
constexpr int kGroupSpacing = 100;
constexpr int kGroupJitter = 20;
constexpr int kLinedUpMembers = 3;

}  // namespace

void AlienViewCreater::Inject(zub::Injector& in) {
  dispatcher = in.Get<zub::IEventDispatcher>();
  animalManager = in.Get<AlienManager>();
  resManager = in.Get<ResManager>();
  posManager = in.Get<AlienCreatePosManager>();
  defManager = in.Get<GameDefManager>();
  gameOption = in.Get<GameOption>();
  playerManager = in.Get<PlayerManager>();
}

void AlienViewCreater::Init() {
  alienWaveTimeLimit = static_cast<float>(gameOption->alienWaveTimeLimit);
  // With the position manager's default spacing of 75 this is 2 x 75 + 2 x 375 = 900, the distance
  // between the two spawn columns.
  alienMoveLength = posManager->alienMoveLength;
}

void AlienViewCreater::GameStart() {
  // Searched for only while the reference is empty, so a field that has gone away is looked up
  // again at the next start.
  if (!gameView) {
    if (GameView* found = GameView::FindInScene()) gameView = found->RefTo(found);
  }
  startAnimalCreate = true;
  completeCreateTime = engine::Time::time() + kFirstSpawnDelay;
  SetAlienWaveCreateTime();
}

void AlienViewCreater::SetAlienWaveCreateTime() {
  alienWaveNextCreateTime = alienWaveTimeLimit;
  engine::Log::Info("[AlienViewCreater] SetAlienWaveCreateTime alienWaveNextCreateTime:" +
                    zub::ObjectUtils::NullSafeToString(alienWaveNextCreateTime));
}

void AlienViewCreater::OnGamePause() { startAnimalCreate = false; }

void AlienViewCreater::OnGameReview() { startAnimalCreate = true; }

int32_t AlienViewCreater::PlayerLevel() const { return playerManager->player.level(); }

int32_t AlienViewCreater::CurrentGroup() const { return playerManager->currentAlienGroup(); }

float AlienViewCreater::FieldZoom() const {
  GameView* view = gameView.get();
  if (!view || view->transform().childCount() == 0) return 1;
  const float zoom = view->transform().GetChild(0)->localScale().x;
  // A zero zoom would throw aliens to infinity; treat it like no field at all.
  return zoom > 0 ? zoom : 1;
}

void AlienViewCreater::Update() {
  if (isAlienWaveActive) return;
  // The wave timer is a countdown that loses time only while spawning is on, so a pause keeps what
  // is left. completeCreateTime is a fixed point in engine time and a pause does not move it.
  if (startAnimalCreate) alienWaveNextCreateTime -= engine::Time::deltaTime();
  // Tested before the ordinary spawn, so the wave wins when both are due in the same frame.
  if (alienWaveNextCreateTime <= 0 && startAnimalCreate) {
    StartCreateAlienWave();
    return;
  }
  if (engine::Time::time() > completeCreateTime && startAnimalCreate) {
    completeCreateTime = engine::Time::time() + gameOption->createTimeLimit;
    AnimalCreateCheck();
  }
}

AlienView* AlienViewCreater::CreateAnimalView(int32_t level, engine::Transform* parent) {
  std::string path;
  // A template lookup that throws out_of_range becomes a log line and a null result, so callers
  // must check for null; other exceptions pass through.
  try {
    path = resManager->GetAlienTemplate(level, CurrentGroup());
  } catch (const std::out_of_range&) {
    engine::Log::Error("[AlienViewCreater] no alien template for level " + std::to_string(level) + " of group " +
                       std::to_string(CurrentGroup()));
    return nullptr;
  }
  engine::GameObject* object = engine::Resources::Instantiate(path, parent);
  if (!object) return nullptr;
  auto* view = object->GetComponent<AlienView>();
  if (!view) view = object->AddComponent<AlienView>();
  view->alien = animalManager->GetAlien(level);
  view->FindLevelPos();
  // Field aliens carry the danger cue; the avatar and the screens' pictures do not.
  if (resManager && parent == resManager->GetAlienViewPar()) {
    auto* body = object->GetComponent<engine::Collider2D>();
    DangerCue::Attach(*view, body ? body->radius() : 0);
  }
  return view;
}

void AlienViewCreater::CreateAlienView(int32_t level, engine::Transform* parent, engine::Vector2 position,
                                       int32_t posIndex) {
  AlienView* view = CreateAnimalView(level, parent);
  if (!view) return;
  const float zoom = FieldZoom();

  engine::Vector2 start = position;
  // Members 1 to 3 queue outwards, away from the centre. The offset is 80 to 119 because the
  // integer range leaves out its upper end, so member 2 at a point with x 450 starts between 610
  // and 688. Member 0 starts on the point itself.
  if (posIndex >= 1 && posIndex <= kLinedUpMembers) {
    const int offset = engine::Random::Range(-kGroupJitter, kGroupJitter) + kGroupSpacing;
    const float sign = position.x > 0 ? 1.0f : -1.0f;
    start.x = position.x + sign * static_cast<float>(posIndex * offset);
  }
  engine::Transform& transform = view->transform();
  // Dividing by the zoom cancels the field's scale: at zoom 0.5, a start of 450 becomes a local x
  // of 900.
  const float x = start.x / zoom;
  transform.SetLocalPosition({x, start.y / zoom, 0});

  if (posIndex <= kLinedUpMembers) {
    // The crossing heads for the opposite side: at zoom 1 with a move length of 900, the first
    // member goes from 450 to -450.
    const float direction = x < 0 ? 1.0f : -1.0f;
    view->targetXpos = x + direction * alienMoveLength / zoom;
  } else {
    // Members past the third start on the point without an offset and end at its mirror image.
    view->targetXpos = -x;
  }

  // Sizes are indexed by one running level across groups counted from 1: level 3 of group 1 is
  // entry 3, and level 3 of group 2 is kLevelsPerGroup + 3.
  const float size = defManager->GetAlienSize((CurrentGroup() - 1) * GameDefManager::kLevelsPerGroup + level);
  transform.SetLocalScale(size);
  // Must come last: the move reads the position to choose the facing and targetXpos for the end of
  // the tween.
  view->DoAnimalMove();
}

void AlienViewCreater::AnimalCreateCheck() {
  const CreateLimitDef* limit = defManager->GetCreateLimitDef(PlayerLevel());
  // Without a limit row, or with fewer than two bounds in it, this round spawns nothing; the next
  // one is already scheduled.
  if (!limit || limit->createArea.size() < 2) return;
  // The added 1 makes the upper bound inclusive, so bounds of 2 and 4 give 2, 3 or 4 points.
  const int count = engine::Random::Range(limit->createArea[0], limit->createArea[1] + 1);
  for (engine::Vector2 point : posManager->GetPosGroups(count)) {
    // Drawn once per point, so all members of a group share a level.
    const int32_t level = defManager->GetRandomAlienLevel(PlayerLevel());
    const int32_t members = defManager->GetOnePosRandomAlienCount();
    for (int32_t posIndex = 0; posIndex < members; ++posIndex) {
      CreateAlienView(level, resManager->GetAlienViewPar(), point, posIndex);
    }
  }
}

void AlienViewCreater::StartCreateAlienWave() {
  // Set before the coroutine starts, so ordinary spawning also stops during the warning.
  isAlienWaveActive = true;
  dispatcher->Dispatch(AppEventType::UIShowAlienWaveNotice);
  StartCoroutine(AlienWaveCreateIE());
}

engine::Routine AlienViewCreater::AlienWaveCreateIE() {
  co_await engine::Wait{kWaveWarningSeconds};
  // A pause in force when the warning ends drops this wave and goes straight to the timer reset. A
  // pause inside the loop below only holds the wave until play resumes.
  if (startAnimalCreate) {
    int32_t remaining = gameOption->alienWaveMaxCreateCount;
    std::vector<engine::Vector2> points;
    // One point per permitted alien is enough even when each group has a single member. The same
    // place may be drawn more than once.
    for (int32_t i = 0; i < remaining; ++i) points.push_back(posManager->GetOneRandomPos());
    auto left = static_cast<int32_t>(points.size());
    std::vector<bool> used(points.size(), false);

    while (left >= 1 && remaining > 0) {
      if (!startAnimalCreate) {
        co_await engine::Wait{kWavePausedPollSeconds};
        continue;
      }
      // Redraws until an unused entry turns up; left being at least 1 guarantees that there is
      // one.
      int index = engine::Random::Range(0, static_cast<int>(points.size()));
      while (used[static_cast<size_t>(index)]) index = engine::Random::Range(0, static_cast<int>(points.size()));
      used[static_cast<size_t>(index)] = true;
      --left;
      const engine::Vector2 point = points[static_cast<size_t>(index)];

      const int32_t members = defManager->GetOnePosRandomAlienCount();
      const int32_t level = defManager->GetRandomAlienLevel(PlayerLevel());
      // A group is always made whole, so the count may end below zero.
      for (int32_t posIndex = 0; posIndex < members; ++posIndex) {
        --remaining;
        CreateAlienView(level, resManager->GetAlienViewPar(), point, posIndex);
      }
      co_await engine::Wait{engine::Random::Range(0.0f, kWaveMaxGroupGap)};
    }
    // Keeps the wave marked active after its last group, so ordinary spawning waits these extra
    // seconds too.
    co_await engine::Wait{kWaveTailSeconds};
  }
  isAlienWaveActive = false;
  // The countdown was at or below zero when the wave began; without this reset Update would start
  // another wave at once.
  SetAlienWaveCreateTime();
  completeCreateTime = engine::Time::time() + kFirstSpawnDelay;
}
