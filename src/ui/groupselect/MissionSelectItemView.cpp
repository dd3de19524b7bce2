/*
 * Puts a new sprite on the item's icon, if one is wired.
 */
#include "ui/groupselect/MissionSelectItemView.h"

#include <utility>

#include "engine/ui/Image.h"

void MissionSelectItemView::SetIconImage(std::shared_ptr<engine::Sprite> sprite) {
  if (icon) icon->SetSprite(std::move(sprite));
}
