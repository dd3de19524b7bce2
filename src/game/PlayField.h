#pragma once
// The band of the canvas where play happens: below the HUD's top panel and above the row of
// the bomb button. Aliens cross it and the avatar is kept in it, so nothing of the game hides
// under the HUD at any window size. Design units of the 750 x 1334 canvas (origin at the
// centre, y up); the HUD lays its panel and its bomb button out against the same numbers.

struct PlayField {
  static constexpr float kHalfWidth = 375;
  static constexpr float kHalfHeight = 667;
  // The lower edge of the HUD's top panel.
  static constexpr float kTop = 395;
  // The upper edge of the bomb button's row.
  static constexpr float kBottom = -447;
  // How far inside the band the avatar's centre stays.
  static constexpr float kAvatarMargin = 50;
};
