// The main of every test program. Each test runs with fresh engine services of its own (a
// clock, a pointer, a random generator, preferences, a locale...), as a new run would, so
// no test sees what another left behind. A test that makes an Engine uses that engine's.

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Services.h"

namespace {

class FreshServices : public ::testing::EmptyTestEventListener {
  // Before the fixture is made and after it is gone.
  void OnTestStart(const ::testing::TestInfo& /*test*/) override { _services = std::make_unique<engine::Services>(); }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override { _services.reset(); }

  std::unique_ptr<engine::Services> _services;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
  return RUN_ALL_TESTS();
}
