#include "game/AlienCreatePosManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "game/PlayField.h"

void AlienCreatePosManager::Init() {
  createPos = GetCreatePos();
  engine::Log::Info("[AlienCreatePosManager] posCount:" + std::to_string(createPos.size()));
  alienMoveLength = 2 * pianYi + 2 * kHalfWidth;
}

std::vector<engine::Vector2> AlienCreatePosManager::GetCreatePos() const {
  std::vector<engine::Vector2> points;
  // The rows fill the play field, half a step in from its edges, so no alien crosses under
  // the HUD or the bomb row. Whole steps from the bottom, so float error never adds or drops a
  // point at the top.
  const float first = PlayField::kBottom + pianYi / 2;
  const float last = PlayField::kTop - pianYi / 2;
  for (float x : {-kHalfWidth - pianYi, kHalfWidth + pianYi}) {
    for (int step = 0;; ++step) {
      const float y = first + static_cast<float>(step) * pianYi;
      if (!(y <= last) || pianYi <= 0) break;
      points.push_back({x, y});
    }
  }
  return points;
}

std::vector<engine::Vector2> AlienCreatePosManager::GetPosGroups(int posCount) const {
  const int total = static_cast<int>(createPos.size());
  const int count = std::clamp(posCount, 0, total);
  std::vector<bool> taken(createPos.size(), false);
  std::vector<engine::Vector2> result;
  result.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    int index = engine::Random::Range(0, total);
    while (taken[static_cast<size_t>(index)]) index = engine::Random::Range(0, total);
    taken[static_cast<size_t>(index)] = true;
    result.push_back(createPos[static_cast<size_t>(index)]);
  }
  return result;
}

engine::Vector2 AlienCreatePosManager::GetOneRandomPos() const {
  if (createPos.empty()) return {};
  return createPos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(createPos.size())))];
}

engine::Vector2 AlienCreatePosManager::GM_GetAppointPos(int index) const {
  if (index < 0 || index >= static_cast<int>(createPos.size())) return {};
  return createPos[static_cast<size_t>(index)];
}
