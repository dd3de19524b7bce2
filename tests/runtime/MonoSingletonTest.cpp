/*
 * Checks the life of a singleton component: created or found on first access, duplicates taken
 * out, and a new one allowed after the old one is destroyed. Counted records its hooks in static
 * counters, which stay readable after the component is gone. The last tests use StepTickProcessor,
 * a singleton that feeds a TickProcessor from the engine's fixed steps.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "runtime/MonoSingleton.h"
#include "runtime/StepTickProcessor.h"

namespace runtime_test {

// The namespace and class name together become the object name the tests expect, so renaming or
// moving this type changes those strings.
class Counted : public commons::MonoSingleton<Counted> {
 public:
  static inline int initialized = 0;
  static inline int destroyed = 0;
  void Initialize() override { ++initialized; }
  void Destroy() override { ++destroyed; }
};

// A second kind of component, so that an object can hold more than just a duplicate.
class Other : public engine::Component {};

}  // namespace runtime_test

namespace {

using runtime_test::Counted;

class MonoSingletonTest : public ::testing::Test {
 protected:
  // The counters are static and carry over from test to test unless they are cleared here.
  void SetUp() override { Counted::initialized = Counted::destroyed = 0; }
  engine::Engine engine;
};

TEST(MonoSingletonOutsidePlay, GivesNone) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_EQ(Counted::instance(), nullptr);
  EXPECT_EQ(StepTickProcessor::instance(), nullptr);
}

TEST_F(MonoSingletonTest, CreatesOneNamedObjectOnFirstAccess) {
  Counted* first = Counted::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Counted::GetInstance(), first);
  EXPECT_EQ(first->gameObject().name(), "[runtime_test::Counted]");
  EXPECT_EQ(first->GetObjectName(), "runtime_test::Counted");
  EXPECT_EQ(engine.scene().objectCount(), 1u);
  EXPECT_EQ(Counted::initialized, 1);
}

// Access must adopt the component placed by hand: no second object appears, and Initialize runs
// once in total.
TEST_F(MonoSingletonTest, FindsOneAlreadyInTheScene) {
  auto* placed = engine::GameObject::Create("placed")->AddComponent<Counted>();
  EXPECT_EQ(Counted::instance(), placed);
  EXPECT_EQ(engine.scene().objectCount(), 1u);
  EXPECT_EQ(Counted::initialized, 1);
}

TEST_F(MonoSingletonTest, ASecondComponentTakesItselfOut) {
  Counted* first = Counted::instance();
  engine::GameObject* alone = engine::GameObject::Create("alone");
  auto* duplicate = alone->AddComponent<Counted>();
  // The handle is taken before the step because the object is destroyed in it and the raw pointer
  // can no longer be used afterwards.
  engine::ObjectHandle aloneHandle = alone->handle();
  // The duplicate is disabled as soon as it is added, before any frame.
  EXPECT_FALSE(duplicate->enabled());

  engine::GameObject* shared = engine::GameObject::Create("shared");
  shared->AddComponent<runtime_test::Other>();
  auto* sharedDuplicate = shared->AddComponent<Counted>();
  engine::ObjectHandle sharedHandle = shared->handle();

  engine.Step();
  EXPECT_FALSE(aloneHandle.IsValid()) << "a duplicate alone on its object destroys the object";
  EXPECT_TRUE(sharedHandle.IsValid()) << "an object with other parts only loses the duplicate's behaviour";
  EXPECT_FALSE(sharedDuplicate->enabled());
  EXPECT_EQ(Counted::instance(), first);
  EXPECT_EQ(Counted::initialized, 1);
  EXPECT_EQ(Counted::destroyed, 0) << "the duplicate's end is not the instance's end";
}

TEST_F(MonoSingletonTest, DestroyingTheInstanceRunsItsHookAndAllowsANewOne) {
  Counted* first = Counted::instance();
  engine::GameObject::Destroy(&first->gameObject());
  engine.Step();
  EXPECT_EQ(Counted::destroyed, 1);
  Counted* second = Counted::instance();
  ASSERT_NE(second, nullptr);
  // A new object may reuse the old address, so validity and the Initialize count are checked
  // instead of comparing pointers.
  EXPECT_TRUE(second->gameObject().handle().IsValid());
  EXPECT_EQ(Counted::initialized, 2);
}

TEST_F(MonoSingletonTest, StepTickProcessorTicksOnFixedStepsOnly) {
  StepTickProcessor* host = StepTickProcessor::instance();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->processor(), nullptr);
  EXPECT_EQ(host->gameObject().name(), "[StepTickProcessor]");
  int calls = 0;
  float seen = 0;
  host->Add(TickHandler([&](ITickContext& ctx) {
    ++calls;
    seen = ctx.deltaTime();
  }));

  engine.Step(0.02f);  // the host starts after this frame's fixed step
  EXPECT_EQ(host->processor()->passedTime(), 0.0f);
  engine.Step(0.01f);  // half a fixed step: no physics step, so no tick
  EXPECT_EQ(host->processor()->passedTime(), 0.0f);
  EXPECT_EQ(calls, 0);
  // Two halves make one fixed step of 0.02 s, which runs the virtual frame due at 0. The handler
  // sees the virtual frame length 1/15, not the 0.02 s that passed.
  engine.Step(0.01f);
  EXPECT_FLOAT_EQ(host->processor()->passedTime(), 0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(seen, 1.0f / 15);

  // Adds 50 * 0.02 = 1 s to the 0.02 already passed. The next frame would be due at 16/15 = 1.067,
  // beyond the total of 1.02.
  for (int i = 0; i < 50; ++i) engine.Step(0.02f);
  EXPECT_NEAR(host->processor()->passedTime(), 1.02f, 1e-3);
  EXPECT_EQ(calls, host->processor()->frameCount());
  EXPECT_EQ(calls, 16);  // frames due at 0, 1/15, ..., 15/15 < 1.02
}

TEST_F(MonoSingletonTest, StepTickProcessorDuplicateRefusesHandlers) {
  StepTickProcessor::instance();
  auto* duplicate = engine::GameObject::Create("dup")->AddComponent<StepTickProcessor>();
  // Add throws on a duplicate, so a handler is not silently given to a processor that will not
  // tick.
  EXPECT_THROW(duplicate->Add(TickHandler([](ITickContext&) {})), std::logic_error);
}

}  // namespace
