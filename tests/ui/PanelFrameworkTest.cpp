/*
 * Exercises how screens are opened, stacked and closed by key. ViewFactory finds the view of a key
 * in the scene or builds it, PopupMediator opens it and keeps a stack of the views that are
 * Panels, and UIPopupManager remembers the view last opened for a key. The fixture wires the three
 * together in a context and registers small views built in code, while shared counters show how
 * often a view was built or given a mediator. A plain view stays out of the stack, yet opening it
 * can still pause the panel on top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/BasedView.h"
#include "engine/render/UiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/Panel.h"
#include "ui/PopupMediator.h"
#include "ui/UIPopupManager.h"
#include "ui/UiTestSupport.h"
#include "ui/ViewFactory.h"
#include "zub/Context.h"

namespace {

using engine::GameObject;

// Definitions and mediator bindings go by type, so each role has its own class. PlainView is no
// Panel and so never enters the stack; the other two can lie on top of each other.
class PlainView : public BasedView {};
class StackPanel : public Panel {};
class OtherPanel : public Panel {};

struct Counts {
  int built = 0;
  int mediators = 0;
};
// The builders and the mediators have no pointer to the fixture, so they count in this one static
// object. It lives on between tests, which is why SetUp clears it.
Counts& counts() {
  static Counts c;
  return c;
}

class CountingMediator : public zub::EventMediator {
 public:
  // Runs when a mediator is attached to a view, so a view mediated twice would show up as a count
  // of 2.
  void OnRegister() override { ++counts().mediators; }
};

// A full-screen view with one button in the middle, built at the scene's root the way a
// template is instantiated.
template <class V>
GameObject* BuildView(engine::Transform* parent, const std::string& name) {
  ++counts().built;
  GameObject* root = GameObject::Create(name, parent);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  root->AddComponent<V>();
  GameObject* button = GameObject::Create("button", &root->transform());
  button->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  // The offset is there to be noticed: a view the factory builds must be moved to the origin, and
  // one already placed in the scene must keep it. At zero, neither check could fail.
  root->transform().SetLocalPosition({40, 60, 0});
  return root;
}

class PanelFrameworkTest : public engine::testing::UiFixture {
 protected:
  void SetUp() override {
    counts() = {};
    // New views are expected under this object although nothing here hands it to the factory, so
    // it has to be in the scene before the first panel opens.
    rootObject = GameObject::Create("Root", &canvasObject->transform());
    auto* rect = rootObject->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsets({0, 0}, {0, 0});

    context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
    auto& injection = context->GetInjectionBinder();
    // Both keys lead to the same singleton, so the definitions added through ViewFactory below are
    // also the ones seen through ViewRegistry.
    injection.Bind<ViewFactory, ViewRegistry>().ToSingleton<ViewFactory>();
    injection.Bind<PopupMediator>().ToSingleton<PopupMediator>();
    injection.Bind<UIPopupManager>().ToSingleton<UIPopupManager>();
    auto& mediation = context->GetMediationBinder();
    // The mediator bindings are made before any view of these types is built, so that each view
    // finds its mediator.
    mediation.Bind<PlainView>().To<CountingMediator>();
    mediation.Bind<StackPanel>().To<CountingMediator>();
    mediation.Bind<OtherPanel>().To<CountingMediator>();

    factory = injection.GetInstance<ViewFactory>();
    // A definition can carry a builder, as here, or the path of a template registered with
    // Resources, as for CheckInPanel below. Both routes are covered.
    factory->AddViewDef(PanelKeys::InfoPanel, ViewType::Of<PlainView>(),
                        [](engine::Transform* p) { return BuildView<PlainView>(p, "plain"); });
    factory->AddViewDef(PanelKeys::HelpPanel, ViewType::Of<StackPanel>(),
                        [](engine::Transform* p) { return BuildView<StackPanel>(p, "stack"); });
    engine::Resources::RegisterTemplate("UI/Panel/TestOther",
                                        [](engine::Transform* p) { return BuildView<OtherPanel>(p, "other"); });
    factory->AddViewDef<OtherPanel>(PanelKeys::CheckInPanel, "UI/Panel/TestOther");
    popup = injection.GetInstance<PopupMediator>();
  }
  void TearDown() override {
    // The views are destroyed while the context that supplies their mediators is still alive.
    engine.scene().DestroyAll();
    context.reset();
  }

  template <class V>
  V* Open(PanelKeys key, bool hideLast = true) {
    // The cast gives null both when nothing opened and when the view has another type, so one null
    // check in a test covers both.
    return dynamic_cast<V*>(popup->OpenPanel(key, hideLast));
  }
  GameObject* ButtonOf(BasedView& view) { return &view.transform().Find("button")->gameObject(); }
  // Taps the button through the engine's input instead of calling its handler, so a paused panel
  // or something lying over the button gives 0. The listener captures a local by reference and
  // must be removed before returning.
  int Clicks(BasedView& view) {
    int clicks = 0;
    auto* button = ButtonOf(view)->GetComponent<engine::Button>();
    int id = button->onClick().AddListener([&clicks] { ++clicks; });
    uitest::Tap(engine, *ButtonOf(view));
    button->onClick().RemoveListener(id);
    return clicks;
  }

  GameObject* rootObject = nullptr;
  std::unique_ptr<zub::Context> context;
  std::shared_ptr<ViewFactory> factory;
  std::shared_ptr<PopupMediator> popup;
};

TEST_F(PanelFrameworkTest, ANewViewGoesUnderTheCanvasRootAtItsOrigin) {
  auto* view = Open<PlainView>(PanelKeys::InfoPanel);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform().parent(), &rootObject->transform());
  EXPECT_EQ(view->transform().localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_TRUE(view->gameObject().activeInHierarchy());
  EXPECT_EQ(popup->currentPanelName, PanelKeys::InfoPanel);
}

TEST_F(PanelFrameworkTest, TheSameKeyOpenedTwiceIsOneInstanceWithOneMediator) {
  auto* first = Open<PlainView>(PanelKeys::InfoPanel);
  ASSERT_NE(first, nullptr);
  // Hidden in between, so the second opening has to show the existing view again and not merely
  // return it.
  first->gameObject().SetActive(false);
  auto* second = Open<PlainView>(PanelKeys::InfoPanel);

  EXPECT_EQ(second, first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(counts().built, 1);
  EXPECT_EQ(counts().mediators, 1);
  EXPECT_EQ(rootObject->transform().childCount(), 1);
  // The view was opened twice, but it is no Panel, so nothing was pushed.
  EXPECT_TRUE(popup->panelStack().empty());
}

TEST_F(PanelFrameworkTest, APanelOpenedTwiceIsPushedTwiceAndShown) {
  auto* panel = Open<StackPanel>(PanelKeys::HelpPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Open<StackPanel>(PanelKeys::HelpPanel), panel);

  // The stack records openings, not distinct panels, so the same pointer may stand in it twice.
  EXPECT_EQ(popup->panelStack(), (std::vector<Panel*>{panel, panel}));
  EXPECT_EQ(panel->panelName, PanelKeys::HelpPanel);
  EXPECT_EQ(counts().built, 1);
  EXPECT_EQ(counts().mediators, 1);
  // Opened over its own paused self, it takes input again.
  EXPECT_TRUE(panel->canvasGroup()->interactable());
  EXPECT_EQ(Clicks(*panel), 1);
}

TEST_F(PanelFrameworkTest, AViewInTheSceneIsUsedInsteadOfItsTemplateEvenWhileInactive) {
  struct Case {
    PanelKeys key;
    std::function<GameObject*(engine::Transform*)> build;
  };
  const std::vector<Case> cases = {
      {PanelKeys::InfoPanel, [](engine::Transform* p) { return BuildView<PlainView>(p, "placed"); }},
      {PanelKeys::HelpPanel, [](engine::Transform* p) { return BuildView<StackPanel>(p, "placed"); }},
  };
  for (const auto& c : cases) {
    // The holder sits between the root and the view, so a view wrongly moved to the root would be
    // detected by its parent.
    GameObject* holder = GameObject::Create("holder", &rootObject->transform());
    GameObject* placed = c.build(&holder->transform());
    placed->transform().SetLocalPosition({40, 60, 0});
    // Inactive objects have to be found too; a lookup that skipped them would build a second view
    // from the definition.
    placed->SetActive(false);
    // Cleared after the manual build, so the counts cover the opening alone: nothing built, one
    // mediator attached.
    counts() = {};

    BasedView* view = popup->OpenPanel(c.key, true);

    ASSERT_NE(view, nullptr) << PanelKeyName(c.key);
    EXPECT_EQ(&view->gameObject(), placed) << PanelKeyName(c.key);
    EXPECT_EQ(counts().built, 0) << PanelKeyName(c.key);
    EXPECT_EQ(counts().mediators, 1) << PanelKeyName(c.key);
    EXPECT_TRUE(placed->activeSelf()) << PanelKeyName(c.key);
    // It keeps its place.
    EXPECT_EQ(placed->transform().parent(), &holder->transform()) << PanelKeyName(c.key);
    EXPECT_EQ(placed->transform().localPosition(), (engine::Vector3{40, 60, 0})) << PanelKeyName(c.key);
  }
}

TEST_F(PanelFrameworkTest, OpeningAnyViewPausesThePanelOnTopWithoutHidingIt) {
  struct Case {
    PanelKeys opened;
    bool hideLast;
    bool paused;
  };
  // Pausing depends on hideLast and not on the kind of view opened: the plain view pauses the
  // panel just as another panel does, and passing false leaves it usable.
  const std::vector<Case> cases = {
      {PanelKeys::CheckInPanel, true, true},    // another panel
      {PanelKeys::InfoPanel, true, true},       // a view that is no panel
      {PanelKeys::CheckInPanel, false, false},  // without hiding the last
  };
  for (const auto& c : cases) {
    auto* below = Open<StackPanel>(PanelKeys::HelpPanel);
    ASSERT_NE(below, nullptr);
    BasedView* opened = popup->OpenPanel(c.opened, c.hideLast);
    ASSERT_NE(opened, nullptr);
    // Nothing of the opened screen covers the button of the panel below.
    opened->transform().Find("button")->gameObject().SetActive(false);

    const std::string label = PanelKeyName(c.opened) + (c.hideLast ? " hiding" : " keeping");
    EXPECT_TRUE(below->gameObject().activeInHierarchy()) << label;
    // A paused panel stays fully visible and only stops taking input.
    EXPECT_EQ(below->canvasGroup()->alpha(), 1) << label;
    EXPECT_EQ(below->canvasGroup()->interactable(), !c.paused) << label;
    EXPECT_EQ(Clicks(*below), c.paused ? 0 : 1) << label;

    // Empties the stack for the next case. With HelpPanel and CheckInPanel open, the redirect
    // leaves HelpPanel alone and the pop then removes it.
    popup->RedirectTo(PanelKeys::HelpPanel);
    popup->PopPanel(PanelKeys::HelpPanel);
    // A plain view is not on the stack, so neither call above hides it.
    opened->gameObject().SetActive(false);
  }
}

TEST_F(PanelFrameworkTest, OnlyThePanelOnTopIsPoppedAndTheOneBelowShowsAgain) {
  auto* lower = Open<StackPanel>(PanelKeys::HelpPanel);
  auto* upper = Open<OtherPanel>(PanelKeys::CheckInPanel);
  ASSERT_TRUE(lower && upper);
  LogRecorder log{true};

  // The key names the lower panel, which is not on top, so the request changes nothing: the stack
  // stays as it is and the lower panel stays paused.
  popup->PopPanel(PanelKeys::HelpPanel);
  EXPECT_EQ(popup->panelStack(), (std::vector<Panel*>{lower, upper}));
  EXPECT_FALSE(lower->canvasGroup()->interactable());

  popup->PopPanel(PanelKeys::CheckInPanel);
  EXPECT_EQ(popup->panelStack(), (std::vector<Panel*>{lower}));
  // A popped panel is both deactivated and made transparent, while the one below takes input
  // again.
  EXPECT_FALSE(upper->gameObject().activeSelf());
  EXPECT_EQ(upper->canvasGroup()->alpha(), 0);
  EXPECT_TRUE(lower->canvasGroup()->interactable());
  EXPECT_EQ(log.Count("[Popupmediator] 2"), 1);
  EXPECT_EQ(log.Count("[Popupmediator] 1"), 1);
}

TEST_F(PanelFrameworkTest, RedirectHidesTheWholeStackAndOpensTheTarget) {
  auto* lower = Open<StackPanel>(PanelKeys::HelpPanel);
  auto* upper = Open<OtherPanel>(PanelKeys::CheckInPanel);
  ASSERT_TRUE(lower && upper);

  // The target is itself at the bottom of the stack. The old entries are removed before it is
  // opened, so it ends up there once and not twice.
  popup->RedirectTo(PanelKeys::HelpPanel);

  EXPECT_EQ(popup->panelStack(), (std::vector<Panel*>{lower}));
  EXPECT_TRUE(lower->gameObject().activeSelf());
  EXPECT_TRUE(lower->canvasGroup()->interactable());
  EXPECT_FALSE(upper->gameObject().activeSelf());
}

TEST_F(PanelFrameworkTest, ShowDrawsThePanelOnTopAndTellsItsOwnDispatcher) {
  auto* panel = Open<StackPanel>(PanelKeys::HelpPanel);
  auto* plain = Open<PlainView>(PanelKeys::InfoPanel);
  ASSERT_TRUE(panel && plain);
  std::vector<std::string> events;
  // The payload is a pointer of type Panel*, and comparing it with the panel shows that the event
  // names its own sender.
  panel->eventDispatcher()->AddListener(Panel::kViewShow, [&](const zub::IEvent& e) {
    events.push_back(std::string(Panel::kViewShow) + (*e.DataAs<Panel*>() == panel ? " self" : " other"));
  });
  panel->eventDispatcher()->AddListener(Panel::kViewClose, [&] { events.emplace_back(Panel::kViewClose); });

  panel->Show();
  // The plain view was opened later and so came after the panel. Show moves the panel to the end,
  // which is index 1 of the two children, and later siblings are drawn on top.
  EXPECT_EQ(panel->transform().GetSiblingIndex(), rootObject->transform().childCount() - 1);
  panel->OnPause();
  panel->Hide();
  // OnPause and Hide each send ViewClose, hence two of them after the single ViewShow.
  EXPECT_EQ(events, (std::vector<std::string>{"ViewShow self", "ViewClose", "ViewClose"}));
}

TEST_F(PanelFrameworkTest, AKeyWithoutAScreenOpensNothing) {
  // Three ways to fail are set up: a key with no definition, a path with no template, and a
  // template whose object lacks the expected view.
  engine::Resources::RegisterTemplate("UI/Panel/TestWithoutView",
                                      [](engine::Transform* p) { return GameObject::Create("bare", p); });
  factory->AddViewDef<PlainView>(PanelKeys::LoginPanel, "UI/Panel/TestWithoutView");
  factory->AddViewDef<PlainView>(PanelKeys::MainGamePanel, "UI/Panel/NoSuchTemplate");
  struct Case {
    PanelKeys key;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {PanelKeys::MissionTypePanel, "Not found ViewDefinition MissionTypePanel"},
      {PanelKeys::MainGamePanel, "[ViewFactory] no template for view MainGamePanel"},
      {PanelKeys::LoginPanel, "[ViewFactory] the template of LoginPanel has no PlainView"},
  };
  auto manager = context->GetInjectionBinder().GetInstance<UIPopupManager>();
  for (const auto& c : cases) {
    // A new recorder for each case keeps the counts separate. Each failure logs its own cause once
    // and the mediator's general message once.
    LogRecorder log{true};
    EXPECT_EQ(manager->OpenPanel(c.key), nullptr) << c.warning;
    // A failed opening must not leave an entry behind for the key.
    EXPECT_EQ(manager->GetPanel(c.key), nullptr) << c.warning;
    EXPECT_EQ(log.Count(c.warning), 1) << c.warning;
    EXPECT_EQ(log.Count("[PopupMediator] Not found view " + PanelKeyName(c.key)), 1) << c.warning;
  }
  // The template without a view did create its "bare" object, and the step lets its removal finish
  // before the scene is searched.
  engine.Step();
  EXPECT_EQ(GameObject::Find("bare"), nullptr);
  EXPECT_EQ(rootObject->transform().childCount(), 0);
}

TEST_F(PanelFrameworkTest, ThePopupManagerRemembersTheLatestViewOfEachKey) {
  auto manager = context->GetInjectionBinder().GetInstance<UIPopupManager>();
  // Asking for a panel does not open it; before the first opening the answer is null.
  EXPECT_EQ(manager->GetPanel(PanelKeys::InfoPanel), nullptr);
  BasedView* plain = manager->OpenPanel(PanelKeys::InfoPanel);
  BasedView* panel = manager->OpenPanel(PanelKeys::HelpPanel);
  // Entries are kept per key, so opening HelpPanel does not displace the view remembered for
  // InfoPanel.
  EXPECT_EQ(manager->GetPanel(PanelKeys::InfoPanel), plain);
  EXPECT_EQ(manager->GetPanel(PanelKeys::HelpPanel), panel);

  // A screen whose object is gone is forgotten everywhere rather than left dangling.
  GameObject::Destroy(&panel->gameObject());
  // The destruction takes effect during this step, after which the manager, the stack and the
  // factory must all have dropped the pointer.
  engine.Step();
  EXPECT_EQ(manager->GetPanel(PanelKeys::HelpPanel), nullptr);
  EXPECT_TRUE(popup->panelStack().empty());
  EXPECT_EQ(factory->CheckView(PanelKeys::HelpPanel), nullptr);
}

}  // namespace
