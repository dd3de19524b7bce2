/*
 * Lists the mission records as text: it settles the property and direction, lets the record
 * manager sort, and formats a heading followed by one line per mission.
 */
#include "dev/commands/RecordsCommandBean.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "player/MissionRecordManager.h"
#include "zub/InjectionBinder.h"

using zub::shell::AnnotatedMethod;
using zub::shell::Method;
using zub::shell::ShellMethod;

void RecordsCommandBean::Inject(zub::Injector& in) { records = in.Get<MissionRecordManager>(); }

std::vector<AnnotatedMethod> RecordsCommandBean::ShellMethods() {
  return {
      {ShellMethod("records", "records [PROPERTY] [asc|desc]  the missions' records, best score first by default"),
       Method::Of("Records", &RecordsCommandBean::Records)},
  };
}

// The arguments go by position, so an order needs a property before it: `records bestScore asc`.
// The property name is not checked here but handed to SortedBy as typed.
std::string RecordsCommandBean::Records(std::string property, std::string order) {
  if (property.empty()) property = "bestScore";
  // A property alone reads best as "highest first", the way a table of records is read.
  zub::data::Direction direction = zub::data::Direction::DESC;
  // An empty order and `desc` both keep the default set above; other words throw before any
  // sorting.
  if (order == "asc") {
    direction = zub::data::Direction::ASC;
  } else if (!order.empty() && order != "desc") {
    throw std::invalid_argument("records takes asc or desc after the property, not \"" + order + "\"");
  }
  const std::vector<MissionRecord> sorted = records->SortedBy(property, direction);
  if (sorted.empty()) return "no mission played yet";
  std::string text = fmt::format("{} records by {} {}", sorted.size(), property,
                                 direction == zub::data::Direction::ASC ? "asc" : "desc");
  for (const MissionRecord& r : sorted) {
    // The line break comes first, so the text ends without one. Seconds are rounded to the nearest
    // whole number: 59.5 shows as 60.
    text += fmt::format("\nmission {}: best {}, level {}, {} games, {} won, {} lost, {} s", r.id, r.bestScore,
                        r.bestLevel, r.gamesPlayed, r.wins, r.losses, std::lround(r.totalSeconds));
  }
  return text;
}
