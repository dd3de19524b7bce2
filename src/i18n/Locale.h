#pragma once
// The game's locale names. They are short names of the game's own, not language tags:
// stored settings, asset paths ("UI/FailText/" + name) and message tables use them as is.

#include <array>
#include <string_view>

class Locale {
 public:
  static constexpr std::string_view SIMPLIFIED_CHINESE = "zh_CN";
  static constexpr std::string_view TRADITIONAL_CHINESE = "zh_TW";
  static constexpr std::string_view CHINESE = "zh";
  static constexpr std::string_view FRENCH = "fr";
  static constexpr std::string_view ENGLISH = "en";
  static constexpr std::string_view JAPANESE = "ja";
  static constexpr std::string_view RUSSIAN = "rus";
  static constexpr std::string_view PuTouYa = "prot";
  static constexpr std::string_view XiBanYa = "span";
  static constexpr std::string_view TaiYu = "thai";
  static constexpr std::string_view YinDuNiXiYa = "indon";
  static constexpr std::string_view MaLaiXiYa = "mela";
  static constexpr std::string_view YueNan = "vietn";
  static constexpr std::string_view TuErQi = "turk";

  // The locales a player can choose on the language screen.
  static constexpr std::array<std::string_view, 9> Selectable{ENGLISH,     RUSSIAN,   PuTouYa, XiBanYa, TaiYu,
                                                              YinDuNiXiYa, MaLaiXiYa, YueNan,  TuErQi};

  static bool IsSelectable(std::string_view locale);
};
