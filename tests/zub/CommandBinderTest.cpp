/*
 * Checks that dispatching an event runs the commands bound to its key. A test binds command types
 * on a context's command binder and dispatches through that context's dispatcher; the binder then
 * creates the commands, injects them and executes them ahead of the listeners. Because tests never
 * hold the command objects, results come back through the static Calls() list or an injected
 * Journal. Bindings must be in place before the dispatch that should trigger them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zub/CommandBinder.h"
#include "zub/Context.h"

namespace {

// Without a registered name a key prints as its number, so Init shows up as "0" in the expected
// lines.
enum class Ev { Init, Score, Other, Heard };

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

struct Journal {
  std::vector<std::string> lines;
};

// Each execution must see a fresh object: `runs` would count up on a reused one.
template <char Name>
struct Named : zub::EventCommand {
  int runs = 0;
  void Execute() override {
    ++runs;
    // Gives for example "a:0:1": command a, event key 0, first run of this object. A reused object
    // would end in 2.
    Calls().push_back(std::string(1, Name) + ":" + evt.Key().Name() + ":" + std::to_string(runs));
  }
};

class CommandBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is static and outlives a single test, so entries from an earlier one have to be
    // dropped.
    Calls().clear();
    context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
  }
  zub::CommandBinder& commands() { return context->GetCommandBinder(); }
  zub::EventDispatcher& dispatcher() { return *context->GetContextDispatcher(); }

  std::unique_ptr<zub::Context> context;
};

TEST_F(CommandBinderTest, EachDispatchRunsFreshCommandsInBindingOrderBeforeListeners) {
  commands().Bind(Ev::Init).To<Named<'a'>>().To<Named<'b'>>();
  commands().Bind(Ev::Init).To<Named<'c'>>();  // binding a key again appends
  commands().Bind(Ev::Other).To<Named<'x'>>();
  dispatcher().AddListener(Ev::Init, [] { Calls().push_back("listener"); });

  dispatcher().Dispatch(Ev::Init);
  dispatcher().Dispatch(Ev::Init);

  // Dispatching twice must give this sequence twice, still ending in 1 each time, because the
  // second round works with new objects.
  const std::vector<std::string> once = {"a:0:1", "b:0:1", "c:0:1", "listener"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Calls(), twice);
  EXPECT_EQ(commands().GetBinding(Ev::Init)->CommandTypes().size(), 3u);
}

TEST_F(CommandBinderTest, OnceBindingRunsOnceAndRemovesItself) {
  struct Redispatch : zub::EventCommand {
    void Execute() override {
      Calls().push_back("once");
      // Dispatches its own key while its binding is still running. The binding must already be
      // gone by now, or this call would start the command again without end.
      contextDispatcher->Dispatch(Ev::Init);  // finds nothing bound any more
    }
  };
  commands().Bind(Ev::Init).To<Redispatch>().To<Named<'b'>>().Once();

  dispatcher().Dispatch(Ev::Init);
  dispatcher().Dispatch(Ev::Init);

  // Named<'b'> still runs after the binding has been removed, so the round in progress finishes.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"once", "b:0:1"}));
  EXPECT_FALSE(commands().HasBinding(Ev::Init));
}

struct ScoreCommand : zub::EventCommand {
  std::shared_ptr<Journal> journal;
  void Inject(zub::Injector& in) {
    journal = in.Get<Journal>();
    // The base part is filled before the command's own injection.
    journal->lines.push_back(contextDispatcher ? "has dispatcher" : "no dispatcher");
  }
  void Execute() override {
    // Null when the event carries no int, as in the second dispatch, which logs "none".
    const int* score = evt.DataAs<int>();
    journal->lines.push_back(evt.Key().Name() + "=" + (score ? std::to_string(*score) : "none"));
  }
};

// Not an EventCommand: reads the event through its injector.
struct PlainCommand {
  std::shared_ptr<Journal> journal;
  std::string seen;
  void Inject(zub::Injector& in) {
    journal = in.Get<Journal>();
    const zub::IEvent* e = in.CurrentEvent();
    // The event is read here and kept as text, since this struct has no inherited evt to look at
    // in Execute. The check of e comes first because CurrentEvent returns a pointer.
    seen = e && e->DataAs<int>() ? "plain=" + std::to_string(*e->DataAs<int>()) : "plain=none";
  }
  void Execute() { journal->lines.push_back(seen); }
};

TEST_F(CommandBinderTest, CommandsAreInjectedAndReadTheDispatchedEvent) {
  // Names Score alone. For other values it returns no name and the number is used, so tests that
  // expect "0" for Init do not depend on whether this one ran before.
  zub::EventKey::RegisterEnumNamer<Ev>([](int v) { return v == 1 ? std::string("Score") : std::string(); });
  auto journal = std::make_shared<Journal>();
  // Has to precede the dispatch, because both commands ask for the Journal while being injected.
  context->GetInjectionBinder().Bind<Journal>().ToValue(journal);
  commands().Bind(Ev::Score).To<ScoreCommand>().To<PlainCommand>();

  dispatcher().Dispatch(Ev::Score, 250);
  dispatcher().Dispatch(Ev::Score);

  EXPECT_EQ(journal->lines, (std::vector<std::string>{"has dispatcher", "Score=250", "plain=250", "has dispatcher",
                                                      "Score=none", "plain=none"}));
}

// Registers a listener that calls back into the command, long after its dispatch ended.
struct ListeningCommand : zub::EventCommand {
  std::string word = "alive";
  void Execute() override {
    // Captures this, so the callback is valid only as long as the command object exists. Reading
    // word makes it depend on that object's memory.
    Listen(Ev::Heard, [this] { Calls().push_back("heard by " + word); });
  }
};

TEST_F(CommandBinderTest, CommandThatListensStaysAliveForItsListeners) {
  // Named<'n'> registers no listener, so it is not retained and the count below is 1 rather than
  // 2.
  commands().Bind(Ev::Init).To<ListeningCommand>().To<Named<'n'>>();

  dispatcher().Dispatch(Ev::Init);
  EXPECT_EQ(commands().RetainedCount(), 1u) << "only the command that listens is kept";
  dispatcher().Dispatch(Ev::Heard);

  EXPECT_EQ(Calls(), (std::vector<std::string>{"n:0:1", "heard by alive"}));
}

TEST_F(CommandBinderTest, FailingCommandStopsTheLaterOnesAndReachesTheCaller) {
  struct Failing : zub::EventCommand {
    void Execute() override { throw std::runtime_error("config broke"); }
  };
  commands().Bind(Ev::Init).To<Named<'a'>>().To<Failing>().To<Named<'c'>>();

  // The exception passes out through Dispatch to the caller. Command a had already run and its
  // entry stays; c is not reached.
  EXPECT_THROW(dispatcher().Dispatch(Ev::Init), std::runtime_error);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:0:1"}));
}

}  // namespace
