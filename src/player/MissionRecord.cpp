/*
 * Builds the table that ties each field name of a MissionRecord to its member, for code that
 * handles records by name.
 */
#include "player/MissionRecord.h"

#include "data/EntityInformation.h"

const zub::Fields<MissionRecord>& MissionRecord::Describe() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  // MissionRecordManager::SortedBy accepts exactly these names; a new member needs an entry here
  // before it can be sorted by.
  static const zub::Fields<MissionRecord> fields{zub::Field("id", &MissionRecord::id, std::nullopt, zub::data::kIdKey),
                                                 zub::Field("bestScore", &MissionRecord::bestScore),
                                                 zub::Field("bestLevel", &MissionRecord::bestLevel),
                                                 zub::Field("gamesPlayed", &MissionRecord::gamesPlayed),
                                                 zub::Field("wins", &MissionRecord::wins),
                                                 zub::Field("losses", &MissionRecord::losses),
                                                 zub::Field("totalSeconds", &MissionRecord::totalSeconds)};
  return fields;
}
