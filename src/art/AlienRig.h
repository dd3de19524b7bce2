#pragma once
// How an alien is put together from part bitmaps, and how its parts may move. The skeleton
// component reads this; the art library composes still pictures from the same data.
//
// Coordinates are art pixels with x to the right and y UP, measured from the body centre
// (the body bitmap's centre). Angles are radians, counter-clockwise positive.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Bitmap.h"

namespace art {

enum class PartKind { Body, Eye, Mouth, Limb, Extra };

struct RigPart {
  std::string name;  // unique within the rig: "body", "eye_0", "mouth", "tentacle_3", "crown", ...
  PartKind kind = PartKind::Body;
  std::shared_ptr<const engine::Bitmap> bitmap;
  // Eyes: the closed (blink) picture; mouths: the open (chomping) picture; otherwise empty.
  std::shared_ptr<const engine::Bitmap> altBitmap;
  float offsetX = 0;  // where the pivot sits, from the body centre
  float offsetY = 0;
  float pivotX = 0;  // the pivot inside the bitmap, in bitmap pixels from its top-left corner
  float pivotY = 0;
  float rotation = 0;  // rest angle
  float scale = 1;
  bool flipX = false;  // drawn mirrored (the right-hand copy of a limb or eye)
  int order = 0;       // draw order: lower first; the body is 0, parts behind it are negative
  // Limbs and extras sway by swingAmplitude * sin(2*pi*t/cycleSeconds + swingPhase) about the pivot.
  float swingAmplitude = 0;
  float swingPhase = 0;
};

struct AlienRig {
  int group = 0;
  int level = 0;
  float bodySize = 0;      // side of the square body bitmap
  float squash = 0;        // body squash and stretch amount, 0..1 of the body height
  float bob = 0;           // vertical bob of the whole alien, pixels
  float cycleSeconds = 1;  // one swing / squash period
  // Bounds of the composed alien at rest, relative to the body centre (y up).
  float left = 0, right = 0, bottom = 0, top = 0;
  std::vector<RigPart> parts;  // sorted by draw order

  const RigPart* Find(const std::string& name) const {
    for (const RigPart& p : parts) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
};

// One moment of the animation: time drives swings, squash and bob.
struct AlienPose {
  float time = 0;
  bool blink = false;
  bool chomp = false;
};

}  // namespace art
