#pragma once
// The procedural skeleton of an alien: one Image child per rig part, posed every frame from
// the rig's swing, squash and bob, with blinking eyes and a mouth that chomps on request.
// It offers what the game asks of a skeletal animation runtime: a tint colour (alpha
// included) over every part, freeze and unfreeze, and a time scale.
//
// Part sprites are shared by every alien of the same group and level, so eighty aliens on
// the field upload each part's texture once. They and the rig live as long as a skeleton
// shows them, or while the art keeps that rig (art::AlienArt::KeepOnly). The part objects
// belong to this component; nothing else may destroy or reorder them.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace art {
struct AlienRig;
struct RigPart;
}  // namespace art

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class SkeletonAnimation : public engine::Component {
 public:
  // Design units per art pixel in the alien template at scale 1.
  static constexpr float kUnitsPerArtPixel = 1.6f;
  static constexpr float kBlinkSeconds = 0.12f;
  static constexpr float kChompSeconds = 0.36f;

  // Creates the part objects under this object for the alien of that group and level.
  // Throws std::out_of_range for an alien that does not exist; a second call does nothing.
  void Build(int group, int level);
  int group() const { return _group; }
  int level() const { return _level; }
  int partCount() const { return static_cast<int>(_parts.size()); }

  engine::Color color() const { return _color; }
  void SetColor(engine::Color color);

  // A frozen skeleton keeps its pose (and still takes a new tint) until unfrozen.
  void Freeze() { _frozen = true; }
  void Unfreeze() { _frozen = false; }
  bool isFrozen() const { return _frozen; }
  float timeScale() const { return _timeScale; }
  // Negative values count as 0.
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

  // Opens and shuts the mouth twice; a chomp during a chomp starts it again.
  void Chomp() { _chompLeft = kChompSeconds; }
  bool isChomping() const { return _chompLeft > 0; }
  bool isBlinking() const { return _blinkLeft > 0; }
  // Animation time: game time scaled and stopped while frozen.
  float time() const { return _time; }

  void Update() override;
  // What Update does with the frame's step; tests and previews call it directly.
  void Advance(float dt);

 private:
  struct Part {
    engine::Image* image = nullptr;
    const art::RigPart* rig = nullptr;
    std::shared_ptr<engine::Sprite> rest;
    std::shared_ptr<engine::Sprite> alt;
    bool showingAlt = false;
  };
  // The rig and its part sprites, shared by the skeletons of one alien.
  struct Rigging;
  static std::shared_ptr<const Rigging> RiggingFor(int group, int level);
  void Pose();
  void ShowAlt(Part& part, bool alt);

  std::shared_ptr<const Rigging> _held;
  const art::AlienRig* _rig = nullptr;  // _held's
  int _group = 0;
  int _level = 0;
  std::vector<Part> _parts;
  engine::Vector3 _basePosition{};
  engine::Vector3 _baseScale{1, 1, 1};
  engine::Color _color = engine::Color::white();
  bool _frozen = false;
  float _timeScale = 1;
  float _time = 0;
  float _nextBlink = 0;
  float _blinkLeft = 0;
  float _chompLeft = 0;
};
