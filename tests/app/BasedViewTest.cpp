/*
 * Checks how a view gets its own event dispatcher and its mediator. The fixture creates a context
 * by hand and binds two view types to the same mediator type, which reports its coming and going
 * to a log shared by the tests. Each test puts a view on a scene object, binds it to the context
 * where needed, and reads the log.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "core/BasedView.h"
#include "engine/scene/GameObject.h"
#include "zub/Context.h"
#include "zub/EventMediator.h"

namespace {

class TestView : public BasedView {};

class ManualView : public BasedView {
 public:
  // Opts out of registration, which is the only difference from TestView.
  bool registerWithContext() const override { return false; }
};

struct MediatorLog {
  int registered = 0;
  int removed = 0;
  zub::IView* view = nullptr;
};
// Static because the context creates the mediators itself and the tests hold no pointer to them.
// It outlives a single test, so SetUp clears it.
MediatorLog& Mediators() {
  static MediatorLog log;
  return log;
}

class TestMediator : public zub::EventMediator {
 public:
  void OnRegister() override {
    ++Mediators().registered;
    Mediators().view = GetView();
  }
  void OnRemove() override { ++Mediators().removed; }
};

class BasedViewTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Mediators() = {};
    context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
    // Both views are bound, so when ManualView gets no mediator the reason is its opting out and
    // not a missing binding.
    context->GetMediationBinder().Bind<TestView>().To<TestMediator>();
    context->GetMediationBinder().Bind<ManualView>().To<TestMediator>();
  }
  void TearDown() override {
    // The views go first, while the context that holds their mediators still exists; the base
    // class clears up last.
    engine.scene().DestroyAll();
    context.reset();
    HeadlessAppTest::TearDown();
  }

  std::unique_ptr<zub::Context> context;
};

TEST_F(BasedViewTest, TheLocalDispatcherIsCreatedOnceUnlessReplaced) {
  auto* view = engine::GameObject::Create("View")->AddComponent<TestView>();
  auto first = view->eventDispatcher();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(view->eventDispatcher(), first);
  // The view's dispatcher is private to it, not the one the whole context shares.
  EXPECT_NE(first, context->GetContextDispatcher());

  auto replacement = std::make_shared<zub::EventDispatcher>();
  view->SetEventDispatcher(replacement);
  EXPECT_EQ(view->eventDispatcher(), replacement);
}

TEST_F(BasedViewTest, BindingToTheContextAttachesOneMediatorUntilTheViewIsDestroyed) {
  engine::GameObject* object = engine::GameObject::Create("View");
  auto* view = object->AddComponent<TestView>();

  view->BindToContext();
  // Bound twice on purpose: the second call must not add another mediator.
  view->BindToContext();
  EXPECT_EQ(Mediators().registered, 1);
  EXPECT_EQ(Mediators().view, static_cast<zub::IView*>(view));

  engine::GameObject::Destroy(object);
  // The removal is checked only after the engine has taken a step, which carries out the requested
  // destruction.
  engine.Step();
  EXPECT_EQ(Mediators().removed, 1);
  EXPECT_EQ(context->GetMediationBinder().MediatorCount(), 0u);
}

TEST_F(BasedViewTest, AViewThatDoesNotRegisterItselfGetsNoMediator) {
  auto* view = engine::GameObject::Create("View")->AddComponent<ManualView>();
  view->BindToContext();
  EXPECT_EQ(Mediators().registered, 0);
  EXPECT_FALSE(view->IsRegisteredWithContext());
}

}  // namespace
