#pragma once
// The title shown while the start screen is not in the build: the game's name over the
// starry field of the first mission, with a few of its aliens drifting by.

namespace engine {
class Transform;
}

class TitleScene {
 public:
  static void Build(engine::Transform& canvas);
};
