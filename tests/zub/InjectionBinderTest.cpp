/*
 * Checks the injection binder with small local types whose Inject and PostConstruct hooks record
 * or count what is done to them. Each test fills a binder of its own with values, shared instances
 * or providers and then requests objects; the binder is expected to do its creating and injecting
 * at that request, not at binding. Inject can ask the injector for further objects, so one request
 * may set off others. The static counters of Service and Flaky outlive a test, so a test that
 * relies on one sets it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zub/InjectionBinder.h"

namespace {

using zub::InjectionBinder;
using zub::InjectionException;
using zub::Injector;

struct Clock {
  int now = 42;
};

// Records what it had at each step, so a test can see the order of injection and set-up.
struct Service {
  static inline int constructed = 0;
  Service() { ++constructed; }
  void Inject(Injector& in) {
    clock = in.Get<Clock>();
    steps.push_back("inject");
  }
  // A null clock tests as false, so if this ran before Inject the second text would be recorded.
  void PostConstruct() { steps.push_back(clock ? "post-construct with clock" : "post-construct without clock"); }

  std::shared_ptr<Clock> clock;
  std::vector<std::string> steps;
};

TEST(InjectionBinderTest, SharedInstanceIsCreatedOnceOnFirstRequestAndInjectedBeforePostConstruct) {
  InjectionBinder binder;
  binder.Bind<Clock>().ToValue(std::make_shared<Clock>());
  // Other tests in the same process may construct Service too, so the count must start from zero
  // here.
  Service::constructed = 0;
  binder.Bind<Service>().ToSingleton<Service>();
  EXPECT_EQ(Service::constructed, 0) << "created on first request, not when bound";

  auto first = binder.GetInstance<Service>();
  auto second = binder.GetInstance<Service>();

  EXPECT_EQ(Service::constructed, 1);
  EXPECT_EQ(first, second);
  // Exactly two steps after two requests: the second request must not inject or set up the object
  // again.
  EXPECT_EQ(first->steps, (std::vector<std::string>{"inject", "post-construct with clock"}));
  EXPECT_EQ(first->clock->now, 42);
}

TEST(InjectionBinderTest, UnboundTypeFailsWithItsName) {
  InjectionBinder binder;
  EXPECT_EQ(binder.TryGetInstance<Clock>(), nullptr);
  try {
    binder.GetInstance<Clock>();
    FAIL() << "expected InjectionException";
  } catch (const InjectionException& e) {
    // Searches for the name inside the message, so qualifiers or wording around it do not matter.
    EXPECT_NE(std::string(e.what()).find("Clock"), std::string::npos) << e.what();
  }
  // A dependency that is missing fails the request of the object that needs it.
  binder.Bind<Service>().ToSingleton<Service>();
  EXPECT_THROW(binder.GetInstance<Service>(), InjectionException);
}

struct IReader {
  virtual ~IReader() = default;
  virtual int Read() const = 0;
};
struct IWriter {
  virtual ~IWriter() = default;
  virtual void Write(int v) = 0;
};
// Two bases, so the IWriter subobject sits at an offset: a wrong cast would show.
struct Store : IReader, IWriter {
  int Read() const override { return value; }
  void Write(int v) override { value = v; }
  void Inject(Injector&) { ++injections; }
  int value = 0;
  int injections = 0;
};

TEST(InjectionBinderTest, OneObjectUnderSeveralKeysIsTheSameObjectUnderEach) {
  for (bool asValue : {false, true}) {
    SCOPED_TRACE(asValue ? "value" : "shared instance");
    InjectionBinder binder;
    if (asValue) {
      binder.Bind<IReader, IWriter, Store>().ToValue(std::make_shared<Store>());
    } else {
      binder.Bind<IReader, IWriter, Store>().ToSingleton<Store>();
    }

    // IWriter is requested first, so the object is first reached through the key whose pointer
    // needs an offset.
    auto writer = binder.GetInstance<IWriter>();
    auto reader = binder.GetInstance<IReader>();
    auto store = binder.GetInstance<Store>();
    // The value starts at 0, so reading 9 through IReader proves that both pointers reach the same
    // Store.
    writer->Write(9);

    EXPECT_EQ(reader->Read(), 9);
    // The static_cast moves the Store pointer to its IWriter part; the addresses match only if the
    // binder made the same adjustment.
    EXPECT_EQ(writer.get(), static_cast<IWriter*>(store.get()));
    EXPECT_EQ(reader.get(), static_cast<IReader*>(store.get()));
    EXPECT_EQ(store->injections, 1) << "injected once, whichever key came first";
  }
}

struct SceneThing {
  int injections = 0;
  void Inject(Injector&) { ++injections; }
};

TEST(InjectionBinderTest, SceneObjectIsLookedUpAndInjectedOnFirstRequestOnly) {
  InjectionBinder binder;
  SceneThing inScene;
  int lookups = 0;
  binder.Bind<SceneThing>().ToProvider([&] {
    ++lookups;
    // The object lives on the test's stack, so the returned pointer must not delete it.
    return zub::Unowned(inScene);
  });
  EXPECT_EQ(lookups, 0);

  EXPECT_EQ(binder.GetInstance<SceneThing>().get(), &inScene);
  EXPECT_EQ(binder.GetInstance<SceneThing>().get(), &inScene);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(inScene.injections, 1);
}

struct NeedsSceneThing {
  std::shared_ptr<SceneThing> thing;
  void Inject(Injector& in) { thing = in.Get<SceneThing>(); }
};

TEST(InjectionBinderTest, MissingSceneObjectIsBoundAsAbsentAndFailsAtFirstUse) {
  InjectionBinder binder;
  int lookups = 0;
  // Binding succeeds: whether the scene has the object is only known when it is used.
  ASSERT_NO_THROW(binder.Bind<SceneThing>().ToProvider([&] {
    ++lookups;
    return std::shared_ptr<SceneThing>();
  }));
  binder.Bind<NeedsSceneThing>().ToSingleton<NeedsSceneThing>();

  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      binder.GetInstance<NeedsSceneThing>();
      FAIL() << "expected InjectionException";
    } catch (const InjectionException& e) {
      EXPECT_NE(std::string(e.what()).find("SceneThing"), std::string::npos) << e.what();
      // The search is case-sensitive, so the type name SceneThing does not satisfy it; the message
      // has to mention the scene itself.
      EXPECT_NE(std::string(e.what()).find("scene"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(binder.TryGetInstance<SceneThing>(), nullptr);
  // Two failed requests and one TryGetInstance still make a single lookup, so the null result is
  // remembered too.
  EXPECT_EQ(lookups, 1) << "an absent scene object stays absent";
}

struct Chicken;
struct Egg {
  std::shared_ptr<Chicken> chicken;
  void Inject(Injector& in) { chicken = in.Get<Chicken>(); }
};
struct Chicken {
  std::shared_ptr<Egg> egg;
  void Inject(Injector& in) { egg = in.Get<Egg>(); }
};

TEST(InjectionBinderTest, DependencyCycleIsReportedInsteadOfRecursingForever) {
  InjectionBinder binder;
  binder.Bind<Egg>().ToSingleton<Egg>();
  binder.Bind<Chicken>().ToSingleton<Chicken>();
  // Egg's Inject asks for Chicken, whose Inject asks for Egg while the first Egg request is still
  // running; that inner request has to throw.
  EXPECT_THROW(binder.GetInstance<Egg>(), InjectionException);
}

struct Flaky {
  // Counts down before each throw, so a value of 1 gives one failure and then success.
  static inline int failuresLeft = 0;
  void PostConstruct() {
    if (failuresLeft > 0) {
      --failuresLeft;
      throw std::runtime_error("not ready");
    }
  }
};

TEST(InjectionBinderTest, SharedInstanceThatFailsToSetUpIsNotHandedOut) {
  InjectionBinder binder;
  binder.Bind<Flaky>().ToSingleton<Flaky>();
  Flaky::failuresLeft = 1;

  EXPECT_THROW(binder.GetInstance<Flaky>(), std::runtime_error);
  // No failures are left, so this set-up succeeds, and the next request must return the same
  // pointer.
  auto second = binder.GetInstance<Flaky>();
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(binder.GetInstance<Flaky>(), second);
}

TEST(InjectionBinderTest, NamedBindingsAndRebindingAreIndependentKeys) {
  InjectionBinder binder;
  // Every Clock here holds 42, so the checks compare pointers, not contents, to tell the bindings
  // apart.
  auto plain = std::make_shared<Clock>();
  auto named = std::make_shared<Clock>();
  binder.Bind<Clock>().ToValue(plain);
  binder.BindNamed<Clock>("server").ToValue(named);

  EXPECT_EQ(binder.GetInstance<Clock>(), plain);
  EXPECT_EQ(binder.GetInstance<Clock>("server"), named);
  // An unknown name must not fall back to the unnamed binding, which does exist here.
  EXPECT_THROW(binder.GetInstance<Clock>("other"), InjectionException);

  auto replacement = std::make_shared<Clock>();
  // The old value has already been handed out, yet later requests must see the new one.
  binder.Bind<Clock>().ToValue(replacement);
  EXPECT_EQ(binder.GetInstance<Clock>(), replacement);
  EXPECT_EQ(binder.GetInstance<Clock>("server"), named);
}

}  // namespace
