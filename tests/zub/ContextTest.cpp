/*
 * Checks the life of a context: bindings are mapped, then the start event is dispatched once, and
 * destroying the context cuts its commands off from the dispatcher. GameContext and its
 * StartCommand write to the shared Steps() list, so the order of entries shows the order of the
 * phases. Other tests cover the root context and the name of the start event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zub/Context.h"

namespace {

std::vector<std::string>& Steps() {
  // Static, so the fixture clears it before each test.
  static std::vector<std::string> steps;
  return steps;
}

struct StartCommand : zub::EventCommand {
  void Execute() override { Steps().push_back("start"); }
};

class GameContext : public zub::Context {
 protected:
  void mapBindings() override {
    Steps().push_back("map");
    // Once() removes the binding after the first start event, so a later dispatch of Start finds
    // no command.
    GetCommandBinder().Bind(zub::ContextEvent::Start).To<StartCommand>().Once();
  }
};

class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override { Steps().clear(); }
};

TEST_F(ContextTest, ManualLaunchRunsTheStartEventExactlyOnce) {
  auto context = zub::Context::Create<GameContext>(zub::ContextStartupFlags::ManualLaunch);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"map"})) << "a manual launch waits for Launch()";

  context->Launch();
  context->Launch();
  // Sent by hand, past Launch(), to show that the start command does not run a second time.
  context->GetContextDispatcher()->Dispatch(zub::ContextEvent::Start);

  EXPECT_EQ(Steps(), (std::vector<std::string>{"map", "start"}));
  EXPECT_TRUE(context->IsLaunched());
}

TEST_F(ContextTest, AutomaticStartupLaunchesAfterMapping) {
  // Built without Create, so nothing has been initialized yet. While a base constructor runs,
  // virtual calls do not reach the derived class, which is why mapping needs a separate step.
  auto context = std::make_unique<GameContext>();
  EXPECT_TRUE(Steps().empty()) << "the constructor cannot reach the derived mapBindings";
  // Launching before Initialize() is refused with a logic_error.
  EXPECT_THROW(context->Launch(), std::logic_error);

  // With the default flags this maps and then launches. The repeated call adds nothing to the
  // steps.
  context->Initialize();
  context->Initialize();

  EXPECT_EQ(Steps(), (std::vector<std::string>{"map", "start"}));
}

TEST_F(ContextTest, TheContextDispatcherIsBoundAndTheFirstContextIsRoot) {
  // Needs every context of earlier tests to be destroyed; one left alive could still be the root.
  ASSERT_EQ(zub::Context::Root(), nullptr);
  {
    auto first = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
    auto second = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
    EXPECT_EQ(zub::Context::Root(), first.get());
    EXPECT_EQ(first->GetInjectionBinder().GetInstance<zub::IEventDispatcher>(), first->GetContextDispatcher());
    // The dispatcher binding belongs to one context: the second resolves its own, not the first's.
    EXPECT_NE(second->GetInjectionBinder().GetInstance<zub::IEventDispatcher>(), first->GetContextDispatcher());
  }
  // Both contexts ended with the block, the second one first, and the root pointer is cleared
  // rather than left dangling.
  EXPECT_EQ(zub::Context::Root(), nullptr);
}

enum class PingEv { Ping };

struct PingCommand : zub::EventCommand {
  std::string word = "pong";
  void Execute() override {
    // Reads word through this, so a call after the command is destroyed would touch freed memory.
    Listen(PingEv::Ping, [this] { Steps().push_back(word); });
  }
};

TEST_F(ContextTest, DispatcherKeptBeyondItsContextNoLongerReachesItsCommands) {
  auto context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
  context->GetCommandBinder().Bind(zub::ContextEvent::Start).To<PingCommand>();
  context->Launch();
  // Shared ownership keeps the dispatcher alive past the reset below.
  std::shared_ptr<zub::IEventDispatcher> kept = context->GetContextDispatcher();
  kept->Dispatch(PingEv::Ping);

  context.reset();
  // The listener was owned by a command of the destroyed context and must be gone. The Start
  // dispatch after it must not reach the old command binder either, so "pong" stays the single
  // entry.
  kept->Dispatch(PingEv::Ping);
  kept->Dispatch(zub::ContextEvent::Start);

  EXPECT_EQ(Steps(), (std::vector<std::string>{"pong"}));
}

// Named by the context that dispatches it, whether or not another test made one before.
TEST_F(ContextTest, StartEventHasAReadableName) {
  // Construction alone, without Initialize() or Launch(), is enough to make the name available.
  const zub::Context context;
  EXPECT_EQ(zub::EventKey(zub::ContextEvent::Start).Name(), "Start");
}

}  // namespace
