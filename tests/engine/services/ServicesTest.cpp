#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Services.h"

namespace {

using engine::Services;

struct Counter {
  int value = 0;
};

// Writes its name into a shared log when it goes, and looks for a neighbour as it does.
struct Noted {
  Noted(std::vector<std::string>& into, std::string called) : log(into), name(std::move(called)) {}
  ~Noted() { log.push_back(name + (Services::Current() && Services::Current()->Find<Counter>() ? "+" : "-")); }
  std::vector<std::string>& log;
  std::string name;
};
struct First : Noted {
  using Noted::Noted;
};
struct Second : Noted {
  using Noted::Noted;
};

TEST(ServicesTest, TheServicesInUseAreTheInnermostScopeElseTheLastMadeThatStillExists) {
  Services* const before = Services::Current();  // the test program's own, if any
  {
    Services a;
    EXPECT_EQ(Services::Current(), &a);
    auto b = std::make_unique<Services>();
    EXPECT_EQ(Services::Current(), b.get());
    {
      Services::Scope useA(a);
      EXPECT_EQ(&Services::Require("Time"), &a);
      Services c;  // made inside a scope: in use until it goes
      EXPECT_EQ(Services::Current(), &c);
    }
    EXPECT_EQ(Services::Current(), b.get());
    {
      Services::Scope useB(*b);
      b.reset();  // gone while its scope is open: never handed out again
      EXPECT_EQ(Services::Current(), &a);
    }
    EXPECT_EQ(Services::Current(), &a);
  }
  EXPECT_EQ(Services::Current(), before);
}

TEST(ServicesTest, EachServicesHasItsOwnInstances) {
  Services a;
  Services b;
  a.Get<Counter>().value = 3;
  EXPECT_EQ(b.Get<Counter>().value, 0);
  EXPECT_EQ(a.Get<Counter>().value, 3);
  EXPECT_EQ(&a.Get<Counter>(), &a.Get<Counter>());

  Counter outside{7};
  b.Set(&outside);
  EXPECT_EQ(b.Find<Counter>(), &outside);
  Counter other;
  b.Unset(&other);  // not the registered one: stays
  EXPECT_EQ(b.Find<Counter>(), &outside);
  b.Unset(&outside);
  EXPECT_EQ(b.Find<Counter>(), nullptr);
}

TEST(ServicesTest, OwnedServicesGoInReverseOrderWhileTheirServicesAreInUse) {
  std::vector<std::string> log;
  {
    Services outer;
    outer.Get<Counter>();
    auto services = std::make_unique<Services>();
    services->Emplace<First>(log, "first");
    services->Get<Counter>();
    services->Emplace<Second>(log, "second");
    services->Emplace<Second>(log, "replacement");  // the one replaced goes at once
    EXPECT_EQ(log, std::vector<std::string>{"second+"});
    {
      // Going, the services put themselves in use again, over the outer ones.
      Services::Scope useOuter(outer);
      services.reset();
    }
    // Counter goes between the two: "replacement" still sees it, "first" no longer does.
    EXPECT_EQ(log, (std::vector<std::string>{"second+", "replacement+", "first-"}));
  }
}

TEST(ServicesTest, ThreadsDoNotSeeEachOthersServices) {
  Services mine;
  mine.Get<Counter>().value = 1;
  Services* seen = &mine;
  bool refused = false;
  int theirs = -1;
  std::thread([&] {
    seen = Services::Current();
    try {
      Services::Require("Time");
    } catch (const std::logic_error&) {
      refused = true;
    }
    Services own;
    theirs = own.Get<Counter>().value;
  }).join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(refused);
  EXPECT_EQ(theirs, 0);
  EXPECT_EQ(Services::Current(), &mine);
}

}  // namespace
