/*
 * Runs the field commands on four injected objects: the session brings a game up, the two creators
 * spawn things, and the dispatcher carries pause and resume. Bad arguments and refused actions
 * leave as exceptions; success returns a short text. Inject must run before the commands that use
 * these objects, while Speed works on the engine's clock alone.
 */
#include "dev/commands/FieldCommandBean.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/AppEventType.h"
#include "dev/GameSession.h"
#include "engine/time/Time.h"
#include "game/AlienPropType.h"
#include "game/AlienViewCreater.h"
#include "game/PropCreater.h"
#include "util/ObjectUtils.h"
#include "zub/IEventDispatcher.h"
#include "zub/InjectionBinder.h"

using zub::shell::AnnotatedMethod;
using zub::shell::Method;
using zub::shell::ShellMethod;

namespace {

// The words a developer types, which differ from some enumerators: `bomb` is boom and `double` is
// exp. Keep the array size equal to the number of entries: a larger size would add entries with a
// null name, which Prop would then compare with the typed text.
constexpr std::array<std::pair<const char*, AlienPropType>, 4> kPropKinds{{
    {"big", AlienPropType::big},
    {"bomb", AlienPropType::boom},
    {"double", AlienPropType::exp},
    {"levelup", AlienPropType::levelup},
}};

}  // namespace

void FieldCommandBean::Inject(zub::Injector& in) {
  session = in.Get<GameSession>();
  propCreater = in.Get<PropCreater>();
  viewCreater = in.Get<AlienViewCreater>();
  dispatcher = in.Get<zub::IEventDispatcher>();
}

std::vector<AnnotatedMethod> FieldCommandBean::ShellMethods() {
  return {
      {ShellMethod("play", "play         start a game (start screen, lottery passed)"),
       Method::Of("Play", &FieldCommandBean::Play)},
      {ShellMethod("prop", "prop KIND    drop a prop: big, bomb, double or levelup"),
       Method::Of("Prop", &FieldCommandBean::Prop)},
      {ShellMethod("wave", "wave         start an alien wave now"), Method::Of("Wave", &FieldCommandBean::Wave)},
      {ShellMethod("pause", "pause        pause the game"), Method::Of("Pause", &FieldCommandBean::Pause)},
      {ShellMethod("resume", "resume       resume a paused game"), Method::Of("Resume", &FieldCommandBean::Resume)},
      {ShellMethod("speed", "speed X      game time runs X times as fast (0.1-10)"),
       Method::Of("Speed", &FieldCommandBean::Speed)},
  };
}

// The state is read before EnsurePlaying, because afterwards a game runs in either case and the
// two answers could not be told apart.
std::string FieldCommandBean::Play() {
  const bool wasPlaying = session->Playing();
  session->EnsurePlaying();
  return wasPlaying ? "a game is already running" : "game started";
}

std::string FieldCommandBean::Prop(std::string kind) {
  for (const auto& [name, type] : kPropKinds) {
    if (kind != name) continue;
    // Reached with a known kind, so a mistyped word throws below without starting a game.
    session->EnsurePlaying();
    if (!propCreater->CreatProp(type)) throw std::runtime_error(std::string("the ") + name + " prop could not be made");
    return std::string("prop ") + name + " on the field";
  }
  throw std::invalid_argument("prop takes big, bomb, double or levelup, not \"" + kind + "\"");
}

std::string FieldCommandBean::Wave() {
  session->EnsurePlaying();
  // One wave at a time: a second request is refused while the first is active.
  if (viewCreater->isAlienWaveActive) throw std::runtime_error("a wave is already coming");
  // Playing() is also true for a paused game, so EnsurePlaying does not rule out a pause and this
  // flag has to be checked separately.
  if (!viewCreater->startAnimalCreate) throw std::runtime_error("the game is paused; resume it first");
  viewCreater->StartCreateAlienWave();
  return "wave coming";
}

std::string FieldCommandBean::Pause() {
  // Unlike prop and wave, pause and resume do not start a game; without one they throw. The game
  // may already be paused here, in which case the event is sent again.
  if (!session->Playing()) throw std::runtime_error("no game is running");
  dispatcher->Dispatch(AppEventType::GamePause);
  return "paused";
}

std::string FieldCommandBean::Resume() {
  if (!session->Playing()) throw std::runtime_error("no game is running");
  dispatcher->Dispatch(AppEventType::GamePauseOver);
  return "resumed";
}

std::string FieldCommandBean::Speed(std::optional<double> factor) {
  if (!factor) throw std::invalid_argument("speed needs a number, e.g. speed 2 or speed 0.5");
  // Zero would stop game time, and with it every timer the game and its tools wait for.
  if (!(*factor >= 0.1 && *factor <= kMaxSpeed)) throw std::out_of_range("speed must be 0.1 to 10");
  engine::Time::SetTimeScale(static_cast<float>(*factor));
  // Reads the scale back from the engine, so the answer shows the value in force.
  return "speed " + zub::ObjectUtils::NullSafeToString(engine::Time::timeScale());
}
