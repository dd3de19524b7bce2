/*
 * Turns a family and level into the fixed set of numbers that the painter draws from. Most values
 * come from fierce, which rises evenly from 0 to 1 over the levels, from step formulas on the
 * level, or from tables indexed by level - 1. Nothing is random or stored, so the same pair gives
 * the same design each time.
 */
#include "art/AlienDesign.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace art {
namespace {

// Per-level tables, shared by the families; neighbouring entries always differ so that two
// consecutive levels never share their face.
constexpr std::array<int, 15> kEyes = {2, 1, 2, 3, 2, 1, 3, 2, 3, 4, 2, 3, 1, 4, 3};
constexpr std::array<int, 15> kAntennae = {0, 1, 0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
constexpr std::array<double, 15> kAspect = {1.08, 0.96, 1.12, 1.0,  1.15, 1.02, 1.1, 0.97,
                                            1.14, 1.03, 1.12, 0.99, 1.1,  1.05, 1.12};

// Hues alternate between the two ends of the family's palette and drift along the levels.
double FamilyHue(int group, int level) {
  // Example for group 1: level 1 gives 182, level 2 about 126 and level 15 gives 168. Group 3's
  // even levels drop below zero from level 10, so the result is not confined to 0..360.
  const bool odd = level % 2 == 1;
  const double drift = (level - 1) / 14.0;
  switch (group) {
    case 1:
      return odd ? 182 - 14 * drift : 128 - 30 * drift;  // teal / green
    case 2:
      return odd ? 272 + 12 * drift : 318 + 20 * drift;  // violet / pink
    default:
      return odd ? 28 - 8 * drift : 6 - 10 * drift;  // orange / red
  }
}

}  // namespace

AlienDesign AlienDesign::For(int group, int level) {
  if (group < 1 || group > 3 || level < 1 || level > 15) {
    throw std::out_of_range("[AlienArt] no alien for group " + std::to_string(group) + ", level " +
                            std::to_string(level));
  }
  AlienDesign d;
  d.group = group;
  d.level = level;
  d.fierce = (level - 1) / 14.0;
  // Unique per alien (group 2, level 15 gives 215) and repeatable, so the randomly placed details
  // come out the same on every drawing.
  d.seed = static_cast<uint64_t>(group * 100 + level);
  const int i = level - 1;

  const double hue = FamilyHue(group, level);
  // Oranges and reds turn brown under the shading unless they are kept bright.
  const double sat = (group == 3 ? 0.8 : 0.68) + 0.16 * ((level * 7) % 3) / 2.0;
  const double val = (group == 3 ? 1.0 : 0.93) - 0.14 * d.fierce;
  d.body = Hsv(hue, sat, val);
  const double accentShift = group == 1 ? 40 : group == 2 ? -35 : 22;
  d.accent = Hsv(hue + (level % 2 == 0 ? accentShift : -accentShift * 0.6), std::min(1.0, sat + 0.1),
                 std::min(1.0, val + 0.05));
  d.outline = Hsv(hue, 0.75, 0.2 - 0.06 * d.fierce);
  const std::array<double, 4> irisHues = {30, 200, 55, 330};
  d.iris = Hsv(irisHues[static_cast<size_t>((level + group) % 4)] + 10 * group, 0.8, 0.9);
  // Relies on the order and count of the Pattern values: levels 1, 6 and 11 get None.
  d.pattern = static_cast<Pattern>(i % 5);
  d.aspect = kAspect[static_cast<size_t>(i)];

  d.eyeCount = kEyes[static_cast<size_t>(i)];
  d.slitPupils = level >= 9 && level % 2 == 1;
  // Zero up to level 3, then a tenth per level until it reaches 1 at level 13.
  d.browTilt = std::clamp((level - 3) / 10.0, 0.0, 1.0);
  d.teeth = level <= 2 ? 0 : std::min(2 + level / 2, 9);
  d.fangs = level >= 7;
  d.mouthWidth = 0.36 + 0.36 * d.fierce;
  d.antennae = kAntennae[static_cast<size_t>(i)];
  // The integer division comes first, which keeps the count odd: 3 at levels 5 and 6, 5 at 7 and
  // 8, 13 at 15.
  d.spikes = level >= 5 ? 3 + (level - 5) / 2 * 2 : 0;
  d.spikeSize = 0.7 + 0.6 * d.fierce;
  d.crownPoints = level >= 13 ? 3 + (level - 13) * 2 : 0;

  switch (group) {
    case 1:
      d.mainLimbs = 2;
      d.armPairs = level >= 3 ? 1 : 0;
      d.armSize = 0.8 + 0.5 * d.fierce;
      d.wings = level >= 11;
      d.horns = level >= 7 ? 2 : 0;
      break;
    case 2:
      d.mainLimbs = std::min(8, 2 + level / 2);
      d.armPairs = level >= 4 ? 1 : 0;
      d.armSize = 0.8 + 0.5 * d.fierce;
      d.wings = level >= 10;
      d.horns = level >= 8 ? 2 : 0;
      break;
    default:
      // Grows by a pair every five levels: 2, 4 from level 5, 6 from level 10, 8 at level 15.
      d.mainLimbs = 2 + 2 * (level / 5);
      d.armPairs = level >= 2 ? 1 : 0;
      d.armSize = 0.9 + 0.6 * d.fierce;
      d.wings = level >= 6;
      d.horns = level >= 11 ? 2 : level >= 8 ? 1 : 0;
      break;
  }
  d.hornSize = 0.75 + 0.5 * d.fierce;
  return d;
}

}  // namespace art
