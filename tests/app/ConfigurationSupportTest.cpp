/*
 * Checks what a configuration leaves behind in its context: an ordered list of start-up commands
 * and a binding to a component found in the scene. Configure first gives the configuration its
 * context and then runs DoConfig, which fills both. The tests read the results back through the
 * context's binders, and also cover a configuration without a context and a scene without the
 * component.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "core/ConfigurationSupport.h"
#include "engine/scene/GameObject.h"
#include "zub/InjectionException.h"

namespace {

// The commands do nothing, since only their types and names are compared.
struct FirstCommand {
  void Execute() {}
};
struct SecondCommand {
  void Execute() {}
};

class SceneService : public engine::Component {};

class TestCfg : public ConfigurationSupport {
 public:
  void DoConfig() override {
    AddInitializeCommand<FirstCommand>();
    AddInitializeCommand<SecondCommand>();
    // Added a second time on purpose, to show that duplicates are kept and not merged.
    AddInitializeCommand<FirstCommand>();
    BindSceneObject<SceneService>();
  }
};

class ConfigurationSupportTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    context = zub::Context::Create<zub::Context>(zub::ContextStartupFlags::ManualLaunch);
  }
  void TearDown() override {
    // Scene objects go before the context, and the base class's own clearing up comes last.
    engine.scene().DestroyAll();
    context.reset();
    HeadlessAppTest::TearDown();
  }

  void Configure(TestCfg& cfg) {
    // Has to be set before DoConfig, because the binder accessors throw std::logic_error without a
    // context.
    cfg.context = context.get();
    cfg.DoConfig();
  }

  std::unique_ptr<zub::Context> context;
};

TEST_F(ConfigurationSupportTest, InitializeCommandsKeepTheirOrderAndBindAsTheirTypes) {
  TestCfg cfg;
  Configure(cfg);

  auto& binding = context->GetCommandBinder().Bind(std::string("Init"));
  std::vector<std::string> names;
  for (const auto& command : cfg.initializeCommands) {
    names.push_back(command.name);
    // Each stored command adds its own type to the binding, so replaying the list in order gives
    // the binding that same order, repeats included.
    command.bindTo(binding);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"FirstCommand", "SecondCommand", "FirstCommand"}));
  EXPECT_EQ(binding.CommandTypes(),
            (std::vector<std::type_index>{typeid(FirstCommand), typeid(SecondCommand), typeid(FirstCommand)}));
}

TEST_F(ConfigurationSupportTest, TheBinderAccessorsNeedAContext) {
  // Configure is deliberately not called, so this configuration has no context.
  TestCfg cfg;
  EXPECT_THROW(cfg.injectionBinder(), std::logic_error);
  EXPECT_THROW(cfg.commandBinder(), std::logic_error);
  EXPECT_THROW(cfg.mediationBinder(), std::logic_error);
}

TEST_F(ConfigurationSupportTest, ASceneObjectIsTheFirstActiveEnabledComponentOfTheScene) {
  // The two unusable components are created first, so a search that ignored the active or enabled
  // state would return one of them. The wanted one sits on a child object, so looking at root
  // objects alone would miss it.
  auto* inactive = engine::GameObject::Create("Inactive")->AddComponent<SceneService>();
  inactive->gameObject().SetActive(false);
  auto* disabled = engine::GameObject::Create("Disabled")->AddComponent<SceneService>();
  disabled->SetEnabled(false);
  engine::GameObject* holder = engine::GameObject::Create("Engine");
  auto* wanted = engine::GameObject::Create("Child", &holder->transform())->AddComponent<SceneService>();

  TestCfg cfg;
  Configure(cfg);

  // Compares addresses: injection must hand out the very component in the scene.
  EXPECT_EQ(context->GetInjectionBinder().GetInstance<SceneService>().get(), wanted);
}

TEST_F(ConfigurationSupportTest, ASceneObjectTheSceneLacksIsAbsent) {
  TestCfg cfg;
  // Configuring succeeds even without the component; the failure comes only when an instance is
  // asked for.
  Configure(cfg);

  EXPECT_THROW(context->GetInjectionBinder().GetInstance<SceneService>(), zub::InjectionException);
}

}  // namespace
