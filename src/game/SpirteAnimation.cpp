/*
 * Adds up frame time and steps through a sprite list whenever the limit is reached.
 */
#include "game/SpirteAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void SpirteAnimation::Start() { image = gameObject().GetComponent<engine::Image>(); }

void SpirteAnimation::Update() { Advance(engine::Time::deltaTime()); }

void SpirteAnimation::Advance(float dt) {
  checkTime += dt;
  if (checkTime < timeLimit) return;
  // Time beyond the limit is dropped, so a long frame still advances one picture.
  checkTime = 0;
  if (PicList.empty()) return;
  totalPicIndex = totalPicIndex + 1 >= static_cast<int>(PicList.size()) ? 0 : totalPicIndex + 1;
  if (image) image->SetSprite(PicList[static_cast<size_t>(totalPicIndex)]);
}
