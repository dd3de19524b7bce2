#pragma once
// The spawn points: two columns just outside the left and right edges of the field, one row
// every pianYi units over the height of the play field (see PlayField), in local units of the
// field's alien parent (origin at the centre, 750 x 1334 visible).

#include <vector>

#include "engine/scene/Math.h"

class AlienCreatePosManager {
 public:
  static constexpr float kHalfWidth = 375;
  static constexpr float kHalfHeight = 667;

  // Builds the points once per run; later calls rebuild the same points.
  void Init();

  // posCount distinct points in the order drawn. A count beyond the number of points is
  // clamped to it, since distinct draws could never finish.
  std::vector<engine::Vector2> GetPosGroups(int posCount) const;
  // Repeats possible. The origin before Init().
  engine::Vector2 GetOneRandomPos() const;
  // The origin for an index outside the points (the developer panel types it in).
  engine::Vector2 GM_GetAppointPos(int index) const;

  std::vector<engine::Vector2> createPos;
  float pianYi = 75;
  float alienMoveLength = 0;

 private:
  std::vector<engine::Vector2> GetCreatePos() const;
};
