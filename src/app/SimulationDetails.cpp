/*
 * Builds a timeline of a run from application events and per-frame samples, and prints it as JSON.
 * Listen routes events to handlers that open and close entries in a list of games, while Sample
 * keeps the open game's figures current and records levels on a fixed time grid. The handlers
 * share the rule that only the last game can be open and ask Current for it, so a prop, ad or end
 * that arrives between games changes none.
 */
#include "app/SimulationDetails.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "ads/AdsActionType.h"
#include "ads/AdsEvent.h"
#include "ads/AdsEventType.h"
#include "app/SceneSearch.h"
#include "core/AppEventType.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/AlienView.h"
#include "game/GameView.h"
#include "game/MouseActionController.h"
#include "player/PlayerManager.h"
#include "zub/EventDispatcher.h"

namespace {

std::string Seconds(float value) { return fmt::format("{:.3f}", value); }
std::string Seconds(const std::optional<float>& value) { return value ? Seconds(*value) : "null"; }

}  // namespace

void SimulationDetails::Listen(zub::IEventDispatcher& d) {
  d.AddListener(AppEventType::MissionStart, [this](const zub::IEvent& e) {
    const auto* mission = e.DataAs<int32_t>();
    OnStart(mission ? *mission : 0);
  });
  d.AddListener(AppEventType::MissionEnd, [this](const zub::IEvent& e) {
    const auto* end = e.DataAs<std::pair<int32_t, bool>>();
    // An end event without its data counts as a failed game.
    OnEnd(end && end->second);
  });
  d.AddListener(AppEventType::GameFailedViewOpen, [this] { OnDeath(); });
  d.AddListener(AppEventType::PropReceived, [this] {
    if (Game* game = Current()) ++game->props;
  });
  d.AddListener(AdsEventType::AdsCommonEvent, [this](const zub::IEvent& e) {
    const auto* ad = e.DataAs<AdsEvent>();
    if (!ad || ad->ActionType != AdsActionType::Shown) return;
    if (Game* game = Current()) ++game->adsShown;
  });
}

// The number of stored levels gives the next due time: with three stored, the next is due at 15
// seconds. The loop stores several when one call passes more than one due time, so an index times
// kSampleSeconds stays the sample's time.
void SimulationDetails::Sample(float time) {
  const Player& player = _player.GetCurrentPlayer();
  if (Game* game = Current()) {
    game->maxLevel = std::max(game->maxLevel, player.level());
    game->score = player.score;
  }
  while (static_cast<float>(_levels.size()) * kSampleSeconds <= time + 1e-4f) _levels.push_back(player.level());
}

// The pointer leads into the vector, so it must not be kept across a push_back.
SimulationDetails::Game* SimulationDetails::Current() {
  return !_games.empty() && !_games.back().end ? &_games.back() : nullptr;
}

void SimulationDetails::OnStart(int mission) {
  // A start without an end closes the game before it, so at most one is open.
  if (Game* open = Current()) open->end = engine::Time::time();
  Game game;
  game.mission = mission;
  game.start = engine::Time::time();
  game.startLevel = _player.GetCurrentPlayer().level();
  game.maxLevel = game.startLevel;
  _games.push_back(game);
  // A mission is listed once, with the time of its first game; replays add only a game.
  const bool known =
      std::any_of(_missions.begin(), _missions.end(), [&](const Mission& m) { return m.mission == mission; });
  if (!known) _missions.push_back({mission, engine::Time::time(), std::nullopt});
}

void SimulationDetails::OnEnd(bool completed) {
  Game* game = Current();
  if (!game) return;
  game->end = engine::Time::time();
  game->outcome = completed ? "completed" : "failed";
  game->score = _player.GetCurrentPlayer().score;
  if (!completed) return;
  for (Mission& m : _missions) {
    // Only the first completion is timed; completing a replay leaves it as it is.
    if (m.mission == game->mission && !m.completed) m.completed = engine::Time::time();
  }
}

void SimulationDetails::OnDeath() {
  Game* game = Current();
  if (game) ++game->reviveOffers;
  const int level = _player.GetCurrentPlayer().level();
  // Recorded even with no game open, then under mission 0.
  _deaths.push_back({engine::Time::time(), game ? game->mission : 0, level, Attacker(level)});
}

int SimulationDetails::Attacker(int level) {
  const MouseActionController* controller = SceneSearch::First<MouseActionController>();
  const AlienView* avatar = controller ? controller->CurrentAvatarView() : nullptr;
  const GameView* field = SceneSearch::First<GameView>();
  const auto* mine = avatar ? avatar->gameObject().GetComponent<engine::Collider2D>() : nullptr;
  if (!mine || !field) return 0;
  int by = 0;
  float nearest = std::numeric_limits<float>::max();
  for (const AlienView* alien : field->GetCurrentAlien()) {
    // Aliens of the given level or lower are left out, so the result is 0 when no bigger one is on
    // the field.
    if (!alien->alien || alien->alien->level <= level || alien == avatar) continue;
    const auto* body = alien->gameObject().GetComponent<engine::Collider2D>();
    if (!body) continue;
    // Measured between edges, not centres, so size counts: centres 5 apart with radii 2 and 1
    // leave a gap of 2. Overlap gives a negative gap, and the deepest overlap wins.
    const float gap =
        engine::Vector2::Distance(body->worldCenter(), mine->worldCenter()) - body->worldRadius() - mine->worldRadius();
    if (gap < nearest) {
      nearest = gap;
      by = alien->alien->level;
    }
  }
  return by;
}

std::string SimulationDetails::ToJson() const {
  std::string out = fmt::format("{{\"sampleSeconds\": {}, \"level\": [", kSampleSeconds);
  for (size_t i = 0; i < _levels.size(); ++i) out += (i ? ", " : "") + std::to_string(_levels[i]);
  out += "], \"games\": [";
  for (size_t i = 0; i < _games.size(); ++i) {
    const Game& g = _games[i];
    // The outcome is one of three fixed words, so it needs no escaping; doubled braces print as
    // single ones.
    out += fmt::format(
        "{}{{\"mission\": {}, \"start\": {}, \"end\": {}, \"outcome\": \"{}\", \"startLevel\": {}, \"maxLevel\": {}, "
        "\"score\": {}, \"props\": {}, \"adsShown\": {}, \"reviveOffers\": {}}}",
        i ? ", " : "", g.mission, Seconds(g.start), Seconds(g.end), g.outcome, g.startLevel, g.maxLevel, g.score,
        g.props, g.adsShown, g.reviveOffers);
  }
  out += "], \"deaths\": [";
  for (size_t i = 0; i < _deaths.size(); ++i) {
    const Death& d = _deaths[i];
    out += fmt::format("{}{{\"t\": {}, \"mission\": {}, \"level\": {}, \"by\": {}}}", i ? ", " : "", Seconds(d.time),
                       d.mission, d.level, d.by);
  }
  out += "], \"missions\": [";
  for (size_t i = 0; i < _missions.size(); ++i) {
    const Mission& m = _missions[i];
    out += fmt::format("{}{{\"mission\": {}, \"start\": {}, \"completed\": {}}}", i ? ", " : "", m.mission,
                       Seconds(m.start), Seconds(m.completed));
  }
  out += "]}";
  return out;
}
