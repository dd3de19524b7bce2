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

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* assets = std::getenv("GOBBLE_ASSETS");
    engine::Resources::SetAssetsDir(assets ? assets : "assets");
    // Ads succeed at once, as they do without a network.
    AdsCfg::OverrideProvider(AdsProvider::Noop);
    engine::Log::SetStderrEnabled(false);
    _logId = engine::Log::Subscribe([this](const engine::LogMessage& message) { log.push_back(message.text); });
  }
  void TearDown() override {
    AdsCfg::OverrideProvider(std::nullopt);
    engine::Log::Unsubscribe(_logId);
    engine::Log::SetStderrEnabled(true);
  }

  long Count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
  // The position of the first occurrence; log.size() when absent.
  std::size_t IndexOf(const std::string& line) const {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), line) - log.begin());
  }

  engine::Engine engine;
  std::vector<std::string> log;

 private:
  int _logId = 0;
};
