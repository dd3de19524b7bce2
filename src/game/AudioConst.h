#pragma once
// The sound keys of the context dispatcher: screens and the avatar dispatch them,
// AudioCommand plays them.

struct AudioConst {
  static constexpr const char* BtnClick = "BtnClick";
  static constexpr const char* Bite = "Bite";
  static constexpr const char* BgAudio = "BgAudio";
  static constexpr const char* StopBgm = "StopBgm";
};
