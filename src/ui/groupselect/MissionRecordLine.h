#pragma once
// The line under an unlocked mission on the group selection screen: its best score and how
// many games were played ("Best 12,340 · 7 games"), or that it was never played.

#include <cstdint>
#include <string>
#include <string_view>

#include "i18n/I18nedText.h"

class MissionRecord;

class MissionRecordLine {
 public:
  static constexpr const char* kRecordCode = "group.record";
  static constexpr const char* kRecordOneCode = "group.record.one";
  static constexpr const char* kNeverPlayedCode = "group.record.none";

  struct Message {
    std::string code;
    I18nedText::Args args;
  };
  static Message For(const MissionRecord& record, std::string_view locale);

  // Thousands grouped the way the locale writes them: 12,340 in English, 12.340 in
  // Spanish, 12 340 (no-break space) in Russian.
  static std::string GroupDigits(int64_t value, std::string_view locale);
};
