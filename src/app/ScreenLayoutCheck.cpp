/*
 * Turns the scene into a draw list and judges it in two passes. The first goes through the
 * commands once: it reports images without a sprite, lays out each text again to compare its size
 * with its box and the screen, and keeps the box of every text it judged. The second compares
 * those boxes pairwise within each screen. The helpers above Check name the screen and path for
 * the messages and decide which graphics are left out.
 */
#include "app/ScreenLayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/StartScene.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/AlienView.h"

namespace {

using engine::DrawCommand;
using engine::Rect;
using engine::Vector2;

// Points into the draw list, so it is valid only while the list in Check lives unchanged.
struct Placed {
  const DrawCommand* command;
  std::string screen;
  std::string path;
  Rect box;  // screen pixels
};

// The smallest upright rectangle around the points; a turned quad gets a box larger than itself.
// At least one point is needed, as the first starts both corners.
Rect Bounds(const Vector2* corners, int count) {
  Vector2 lo = corners[0], hi = corners[0];
  for (int i = 1; i < count; ++i) {
    lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
    hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
  }
  return Rect::MinMax(lo, hi);
}

// The screen a graphic belongs to: its ancestor right under the popup root; the canvas's own
// children (the field's backdrop) count as the canvas.
const engine::Transform* ScreenOf(const engine::Transform& t) {
  const engine::Transform* at = &t;
  while (at->parent()) {
    const engine::Transform* parent = at->parent();
    // The name alone does not decide: the popup root must also sit directly under an object with a
    // Canvas, or the climb goes on.
    if (parent->gameObject().name() == StartScene::kPopupRootName && parent->parent() &&
        parent->parent()->gameObject().GetComponent<engine::Canvas>())
      return at;
    at = parent;
  }
  return nullptr;
}

// The screen's own name is left out: a Label in a Row of the screen gives "Row/Label". Without a
// screen the path starts at the scene root.
std::string PathUnder(const engine::Transform& t, const engine::Transform* screen) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* at = t.parent(); at && at != screen; at = at->parent()) {
    path = at->gameObject().name() + "/" + path;
  }
  return path;
}

// Whether the graphic belongs to the game's own canvas; overlays of outside services (the
// desktop ad network's screen) draw on canvases of their own and answer for themselves.
bool OnTheGamesCanvas(const engine::Transform& t) {
  // Without a main canvas there is nothing to tell apart, so every graphic is judged.
  const engine::Canvas* game = engine::Canvas::main();
  if (!game) return true;
  const engine::Transform* root = &t;
  while (root->parent()) root = root->parent();
  return root == &game->transform();
}

bool OnAnAlien(const engine::Transform& t) {
  for (const engine::Transform* at = &t; at; at = at->parent()) {
    if (at->gameObject().GetComponent<AlienView>()) return true;
  }
  return false;
}

// Where the renderer puts the laid-out block inside the text's rect, in its local units
// (the same rule as the renderer's text drawing).
Rect BlockIn(const Rect& r, engine::HorizontalAlign h, engine::VerticalAlign v, float w, float height) {
  // For a rect from 0 to 100 and a block 40 wide, left gives 0, right 60 and centre 30. In y, up
  // is positive, so a top-aligned block hangs down from yMax.
  const float x = h == engine::HorizontalAlign::Left    ? r.xMin()
                  : h == engine::HorizontalAlign::Right ? r.xMax() - w
                                                        : r.center().x - w / 2;
  const float y = v == engine::VerticalAlign::Top      ? r.yMax() - height
                  : v == engine::VerticalAlign::Bottom ? r.yMin()
                                                       : r.center().y - height / 2;
  return {x, y, w, height};
}

}  // namespace

std::vector<std::string> ScreenLayoutCheck::Check(engine::Scene& scene) {
  engine::DrawList list;
  list.Build(scene);
  const Vector2 screenSize = engine::Canvas::screenSize();
  const Rect screenRect{0, 0, screenSize.x, screenSize.y};
  std::vector<std::string> problems;
  std::vector<Placed> texts;

  for (const DrawCommand& command : list.commands()) {
    const engine::Transform& t = command.graphic->transform();
    if (!OnTheGamesCanvas(t)) continue;
    const engine::Transform* screen = ScreenOf(t);
    const std::string screenName = screen ? screen->gameObject().name() : std::string("Canvas");
    const std::string path = PathUnder(t, screen);
    if (command.kind == DrawCommand::Kind::Image) {
      if (!command.sprite) problems.push_back(fmt::format("{}: image {} is drawn without a picture", screenName, path));
      continue;
    }
    // The scale is a divisor below, so zero must not get past here.
    if (OnAnAlien(t) || command.pixelScale <= 0) continue;
    const Rect box = Bounds(command.quad, 4);
    // Clipped away entirely: nobody sees it.
    if (command.clipped && Rect::Intersect(box, command.clip).Empty()) continue;

    engine::TextRequest request{command.text, command.textStyle, command.color, command.pixelScale,
                                command.rect.size()};
    const engine::TextLayout layout = _text.Layout(request);
    // The layout is measured in pixels but the rect in local units: 300 pixels at scale 2 are 150
    // units.
    const float w = static_cast<float>(layout.width) / command.pixelScale;
    const float h = static_cast<float>(layout.height) / command.pixelScale;
    const Rect local = BlockIn(command.rect, command.textStyle.hAlign, command.textStyle.vAlign, w, h);
    // All four corners are transformed, so a turned or scaled text still gets the right bounds on
    // screen.
    const Vector2 corners[4] = {command.world.Apply(local.min()), command.world.Apply({local.xMin(), local.yMax()}),
                                command.world.Apply(local.max()), command.world.Apply({local.xMax(), local.yMin()})};
    const Rect block = Bounds(corners, 4);
    // The tolerance is in pixels and is converted to units: 1.5 pixels at scale 2 are 0.75 units.
    const float slack = kTolerance / command.pixelScale;
    if (w > command.rect.width + slack || h > command.rect.height + slack) {
      problems.push_back(fmt::format("{}: \"{}\" ({}) needs {:.0f} x {:.0f} units, its box is {:.0f} x {:.0f}",
                                     screenName, command.text, path, w, h, command.rect.width, command.rect.height));
    }
    // Tests the drawn block and not the box, so a box reaching past the edge is fine while its
    // text stays inside.
    if (block.xMin() < -kTolerance || block.yMin() < -kTolerance || block.xMax() > screenRect.xMax() + kTolerance ||
        block.yMax() > screenRect.yMax() + kTolerance) {
      problems.push_back(fmt::format("{}: \"{}\" ({}) leaves the screen", screenName, command.text, path));
    }
    texts.push_back({&command, screenName, path, box});
  }

  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      // Screens are told apart by name, so two with the same name are compared as one.
      if (texts[i].screen != texts[j].screen) continue;
      const Rect overlap = Rect::Intersect(texts[i].box, texts[j].box);
      // Both sides must exceed the tolerance: boxes sharing a strip 40 wide and 1 high only touch.
      if (overlap.width <= kTolerance || overlap.height <= kTolerance) continue;
      problems.push_back(fmt::format("{}: the boxes of \"{}\" ({}) and \"{}\" ({}) meet", texts[i].screen,
                                     texts[i].command->text, texts[i].path, texts[j].command->text, texts[j].path));
    }
  }
  return problems;
}
