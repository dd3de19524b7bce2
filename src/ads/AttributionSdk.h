#pragma once
// The attribution service (install and milestone attribution) as the game uses it: start
// with an app token, track an event by its token. The ad provider starts it once the ad
// network is up; the track services send its events. It sits beside the ads because the
// ad provider, the lowest of its users, starts it.
//
// Tokens are credentials: an implementation sends them to the service and nowhere else
// (no log line, no file).

#include <string>
#include <utility>

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

class AttributionConfig {
 public:
  AttributionConfig(std::string token, AttributionEnvironment env, AttributionLogLevel level)
      : appToken(std::move(token)), environment(env), logLevel(level) {}

  std::string appToken;
  AttributionEnvironment environment;
  AttributionLogLevel logLevel;
};

class AttributionEvent {
 public:
  explicit AttributionEvent(std::string token, std::string id = {})
      : eventToken(std::move(token)), eventId(std::move(id)) {}

  std::string eventToken;
  // The game's name of the milestone the token was looked up for: what records may show
  // in place of the token.
  std::string eventId;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;

  static const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
  }
  static const char* LogLevelName(AttributionLogLevel level) {
    switch (level) {
      case AttributionLogLevel::Verbose:
        return "verbose";
      case AttributionLogLevel::Debug:
        return "debug";
      case AttributionLogLevel::Info:
        return "info";
      case AttributionLogLevel::Warn:
        return "warn";
      case AttributionLogLevel::Error:
        return "error";
      case AttributionLogLevel::Suppress:
        return "suppress";
    }
    return "info";
  }
};
