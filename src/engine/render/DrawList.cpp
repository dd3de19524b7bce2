/*
 * Flattens the scene's UI into a list of draw commands. Build lays out, walks the objects and
 * appends a command for each graphic that passes its visibility checks, in walk order, which is
 * the paint order. Find searches the last list built.
 */
#include "engine/render/DrawList.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiWalker.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

}  // namespace

void DrawList::Build(Scene& scene) {
  _commands.clear();
  // Runs before the walk because the commands copy rects and matrices that layout may change.
  Canvas::ApplyAllLayouts(scene);
  UiWalker::Walk(scene, [this](GameObject& object, const UiState& state) {
    if (state.clipped && state.clip.Empty()) return;
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    if (graphics.empty()) return;
    const Mask* mask = object.GetComponent<Mask>();
    // An enabled mask with showMaskGraphic off hides all graphics on its own object; a disabled
    // mask hides none.
    const bool hideOwn = mask && mask->enabled() && !mask->showMaskGraphic();
    for (Graphic* g : graphics) {
      if (!g->enabled() || hideOwn) continue;
      DrawCommand cmd;
      cmd.graphic = g;
      // Alphas multiply: 0.5 in the colour, tint and state gives 0.125.
      cmd.color = Multiply(g->color(), g->tint(), state.alpha);
      if (cmd.color.a <= 0) continue;
      cmd.clipped = state.clipped;
      cmd.clip = state.clip;
      cmd.world = object.transform().WorldMatrix();
      if (auto* image = dynamic_cast<Image*>(g)) {
        cmd.kind = DrawCommand::Kind::Image;
        cmd.rect = image->drawRect();
        cmd.sprite = image->sprite();
        cmd.fill = image->fill();
        if (cmd.fill.type == ImageType::Filled && cmd.fill.amount <= 0) continue;
        if (cmd.rect.Empty()) continue;
      } else if (auto* text = dynamic_cast<Text*>(g)) {
        if (text->text().empty()) continue;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.rect = text->localRect();
        cmd.text = text->text();
        cmd.textStyle = text->style();
        // The vertical scale alone sizes the font, so a horizontal flip leaves it unchanged.
        cmd.pixelScale = cmd.world.ScaleY();
      } else {
        continue;
      }
      const Rect& r = cmd.rect;
      // Each corner is transformed separately, since a rotated rect is no longer axis-aligned on
      // screen.
      cmd.quad[0] = cmd.world.Apply(r.min());
      cmd.quad[1] = cmd.world.Apply({r.xMin(), r.yMax()});
      cmd.quad[2] = cmd.world.Apply(r.max());
      cmd.quad[3] = cmd.world.Apply({r.xMax(), r.yMin()});
      _commands.push_back(std::move(cmd));
    }
  });
}

const DrawCommand* DrawList::Find(const Graphic* graphic) const {
  for (const auto& c : _commands)
    if (c.graphic == graphic) return &c;
  return nullptr;
}

}  // namespace engine
