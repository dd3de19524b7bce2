#pragma once
// The names of the game's track events; {0} and {1} take decimal numbers.

#include <string>
#include <vector>

class AppTrackEventType {
 public:
  static constexpr const char* slot_rewarded = "slot_rewarded";
  static constexpr const char* prop_x_received = "prop_{0}_received";
  static constexpr const char* revive = "revive";
  static constexpr const char* mission_x_start = "mission_{0}_start";
  static constexpr const char* mission_x_win = "mission_{0}_win";
  static constexpr const char* mission_x_loss = "mission_{0}_loss";
  static constexpr const char* mission_x_level_y = "mission_{0}_level_{1}";

  static std::string Format(const char* pattern, int first);
  static std::string Format(const char* pattern, int first, int second);

  // The 17 ids the attribution service has tokens for, in registration order.
  static const std::vector<std::string>& AttributedEventIds();
};
