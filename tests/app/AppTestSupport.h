#pragma once
// A headless engine and a capture of the log feed, shared by the start-up tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/AdsCfg.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "support/LogRecorder.h"

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GOBBLE_ASSETS");
    engine::Resources::SetAssetsDir(assets ? assets : "assets");
    // Ads succeed at once, as they do without a network.
    AdsCfg::OverrideProvider(AdsProvider::Noop);
  }
  void TearDown() override { AdsCfg::OverrideProvider(std::nullopt); }

  long Count(const std::string& line) const { return log.Count(line); }
  // The position of the first occurrence; past the end when absent.
  std::size_t IndexOf(const std::string& line) const { return log.IndexOf(line); }

  engine::Engine engine;
  LogRecorder log{true};
};
