/*
 * Fills the numbered event-name patterns through fmt and builds the attributed ids once, on first
 * use.
 */
#include "track/AppTrackEventType.h"

#include <fmt/format.h>

std::string AppTrackEventType::Format(const char* pattern, int first) {
  // The pattern is known only at run time, so fmt checks it here and throws format_error if it is
  // malformed.
  return fmt::format(fmt::runtime(pattern), first);
}

std::string AppTrackEventType::Format(const char* pattern, int first, int second) {
  return fmt::format(fmt::runtime(pattern), first, second);
}

const std::vector<std::string>& AppTrackEventType::AttributedEventIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out{slot_rewarded};
    for (int prop : {1, 2, 3, 4}) out.push_back(Format(prop_x_received, prop));
    out.push_back(revive);
    out.push_back(Format(mission_x_win, 1));
    out.push_back(Format(mission_x_start, 1));
    // Level 2 gives "mission_1_level_2"; these nine ids bring the list to 17.
    for (int level : {2, 3, 5, 7, 8, 9, 11, 13, 15}) out.push_back(Format(mission_x_level_y, 1, level));
    return out;
  }();
  return ids;
}
