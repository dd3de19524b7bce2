#pragma once
// Draws the part bitmaps of an alien. Each part comes with its pivot, the point by which the
// rig attaches it. Limbs hang downwards from their pivot; antennae, horns, spikes and the crown
// stand upwards on theirs; side parts (arms, claws, wings, fins, legs) are drawn for the
// alien's left side and mirrored for the right.

#include <memory>

#include "art/AlienDesign.h"
#include "engine/resources/Bitmap.h"

namespace art {

struct PartArt {
  std::shared_ptr<const engine::Bitmap> bitmap;
  float pivotX = 0;
  float pivotY = 0;
};

// The body outline in rig coordinates (y up) from the body centre.
struct BodyShape {
  double halfWidth = 100;
  double top = 100;
  double bottom = 100;  // distance below the centre
};

class AlienPainter {
 public:
  static constexpr int kBodySize = 256;
  static constexpr double kLine = 6;  // outline width at art scale

  static BodyShape Shape(const AlienDesign& d);
  static PartArt Body(const AlienDesign& d);

  static PartArt Eye(const AlienDesign& d, bool closed);
  static PartArt Mouth(const AlienDesign& d, bool open);

  static PartArt Foot(const AlienDesign& d);
  static PartArt Arm(const AlienDesign& d);
  static PartArt Tentacle(const AlienDesign& d);
  static PartArt Fin(const AlienDesign& d);
  static PartArt Whip(const AlienDesign& d);
  static PartArt Leg(const AlienDesign& d);
  static PartArt Claw(const AlienDesign& d);
  static PartArt Mandible(const AlienDesign& d);
  static PartArt Wing(const AlienDesign& d);
  static PartArt Antenna(const AlienDesign& d);
  static PartArt Horn(const AlienDesign& d);
  static PartArt Spike(const AlienDesign& d);
  static PartArt Crown(const AlienDesign& d);
};

}  // namespace art
