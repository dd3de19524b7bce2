#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

using engine::Log;
using engine::LogLevel;
using engine::LogMessage;

TEST(LogTest, FeedReceivesEveryMessageFromEveryThread) {
  Log::SetStderrEnabled(false);
  std::mutex m;
  std::vector<LogMessage> seen;
  int id = Log::Subscribe([&](const LogMessage& msg) {
    std::lock_guard lock(m);
    seen.push_back(msg);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 50; ++i) Log::Warning("from worker");
    });
  }
  Log::Error("from main");
  for (auto& t : threads) t.join();
  Log::Unsubscribe(id);
  Log::Info("after unsubscribe");
  Log::SetStderrEnabled(true);

  ASSERT_EQ(seen.size(), 201u);
  int errors = 0;
  for (auto& msg : seen) errors += msg.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST(LogTest, SecretsNeverReachListeners) {
  Log::SetStderrEnabled(false);
  Log::RegisterSecret("sk-live-123456");
  std::string last;
  int id = Log::Subscribe([&](const LogMessage& msg) { last = msg.text; });
  Log::Info("key=sk-live-123456 and again sk-live-123456");
  Log::Unsubscribe(id);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(last, "key=**** and again ****");
}
