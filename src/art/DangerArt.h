#pragma once
// The danger cue of aliens the avatar cannot eat: a spiked ring around the body and a warning
// badge (a triangle with "!"). Both read by their shape and by light against dark, so they
// say "danger" without colour and at a glance.

#include "engine/resources/Bitmap.h"

namespace art {

class DangerArt {
 public:
  // The ring's band sits at kRingShare of the picture's half size; the spikes reach its edge.
  static constexpr double kRingShare = 0.78;

  static engine::Bitmap Ring();
  static engine::Bitmap Badge();
};

}  // namespace art
