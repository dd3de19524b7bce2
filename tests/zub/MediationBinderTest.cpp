/*
 * Checks how views get their mediators, using a context that the fixture builds afresh for each
 * test. Registering a Hud creates a HudMediator, which takes its Theme from the injection binder
 * and then listens for scores on the context's dispatcher. Each stage appends to one static log
 * shared by all mediators, so the tests can compare the order of events across views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zub/Context.h"
#include "zub/MediationBinder.h"

namespace {

enum class ViewEv { Score };

struct Hud : zub::View {
  std::string title = "hud";
};
struct PlainView : zub::View {};

struct Theme {
  std::string colour = "green";
};

struct HudMediator : zub::ViewMediator<Hud> {
  static inline std::vector<std::string> log;
  std::shared_ptr<Theme> theme;
  void Inject(zub::Injector& in) {
    theme = in.Get<Theme>();
    // Logs the view's title to show that the view is set before injection; otherwise the entry
    // would end in "none".
    log.push_back(std::string("inject view=") + (view ? view->title : "none"));
  }
  void OnRegister() override {
    log.push_back("register " + theme->colour);
    // The handler captures this, so the listener must not outlive the mediator. The payload is
    // dereferenced as an int, so Score has to be dispatched with one.
    Listen(ViewEv::Score,
           [this](const zub::IEvent& e) { log.push_back(view->title + " score " + std::to_string(*e.DataAs<int>())); });
  }
  // Reads the title, so the view must still be attached when this is called.
  void OnRemove() override { log.push_back("remove " + view->title); }
};

class MediationBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HudMediator::log.clear();
    context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
    // Both bindings must exist before a view is registered, because registering creates and
    // injects the mediator at once.
    context->GetInjectionBinder().Bind<Theme>().ToSingleton<Theme>();
    mediation().Bind<Hud>().To<HudMediator>();
  }
  zub::MediationBinder& mediation() { return context->GetMediationBinder(); }

  std::unique_ptr<zub::Context> context;
};

TEST_F(MediationBinderTest, RegisteringAViewCreatesOneMediatorThatHasItsView) {
  Hud hud;
  EXPECT_TRUE(mediation().RegisterView(hud));
  EXPECT_FALSE(mediation().RegisterView(hud)) << "a second registration creates no second mediator";

  EXPECT_TRUE(hud.IsRegisteredWithContext());
  EXPECT_EQ(mediation().MediatorCount(), 1u);
  auto* mediator = mediation().GetMediator(hud);
  ASSERT_NE(mediator, nullptr);
  EXPECT_EQ(&mediator->ViewAs<Hud>(), &hud);
  EXPECT_EQ(HudMediator::log, (std::vector<std::string>{"inject view=hud", "register green"}));
}

TEST_F(MediationBinderTest, EachViewGetsItsOwnMediatorAndItsListenersGoWithIt) {
  Hud left;
  Hud right;
  // Set before registering, since injection already logs the title.
  right.title = "right";
  mediation().RegisterView(left);
  mediation().RegisterView(right);
  auto dispatcher = context->GetContextDispatcher();

  dispatcher->Dispatch(ViewEv::Score, 5);
  mediation().RemoveView(left);
  dispatcher->Dispatch(ViewEv::Score, 6);

  EXPECT_FALSE(left.IsRegisteredWithContext());
  EXPECT_EQ(mediation().GetMediator(left), nullptr);
  EXPECT_EQ(dispatcher->ListenerCount(ViewEv::Score), 1u);
  // Score 5 reaches both mediators in registration order; after left is removed, score 6 reaches
  // only right.
  const std::vector<std::string> expected = {"inject view=hud", "register green", "inject view=right", "register green",
                                             "hud score 5",     "right score 5",  "remove hud",        "right score 6"};
  EXPECT_EQ(HudMediator::log, expected);
}

TEST_F(MediationBinderTest, ViewWithoutMediatorBindingRegistersWithoutMediator) {
  PlainView plain;
  // False means that no mediator was created, not that registering failed: the view still counts
  // as registered.
  EXPECT_FALSE(mediation().RegisterView(plain));
  EXPECT_TRUE(plain.IsRegisteredWithContext());
  EXPECT_EQ(mediation().GetMediator(plain), nullptr);
  mediation().RemoveView(plain);  // harmless
  EXPECT_FALSE(plain.IsRegisteredWithContext());
}

}  // namespace
