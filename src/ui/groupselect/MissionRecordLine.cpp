/*
 * Picks the message for a mission's record by games played, with a separate code for exactly one
 * game, and groups its numbers by locale.
 */
#include "ui/groupselect/MissionRecordLine.h"

#include <cstdint>

#include "i18n/Locale.h"
#include "player/MissionRecord.h"

namespace {

std::string_view Separator(std::string_view locale) {
  if (locale == Locale::RUSSIAN) return "\u00a0";
  if (locale == Locale::PuTouYa || locale == Locale::XiBanYa || locale == Locale::YinDuNiXiYa ||
      locale == Locale::YueNan || locale == Locale::TuErQi) {
    return ".";
  }
  return ",";
}

}  // namespace

MissionRecordLine::Message MissionRecordLine::For(const MissionRecord& record, std::string_view locale) {
  if (record.gamesPlayed <= 0) return {kNeverPlayedCode, {}};
  zub::Value best(GroupDigits(record.bestScore, locale));
  if (record.gamesPlayed == 1) return {kRecordOneCode, {best}};
  return {kRecordCode, {best, zub::Value(GroupDigits(record.gamesPlayed, locale))}};
}

std::string MissionRecordLine::GroupDigits(int64_t value, std::string_view locale) {
  // Negating as unsigned also covers the lowest int64_t, which has no positive counterpart.
  const std::string digits = std::to_string(value < 0 ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
  const std::string_view separator = Separator(locale);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where a multiple of three digits remains: in 12340 before the 3, giving
    // 12,340, and none before the first digit.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}
