/*
 * Matches the exact, case-sensitive name: "en" passes, "EN" and "zh_CN" do not.
 */
#include "i18n/Locale.h"

#include <algorithm>

bool Locale::IsSelectable(std::string_view locale) {
  return std::find(Selectable.begin(), Selectable.end(), locale) != Selectable.end();
}
