#pragma once

namespace engine {

// OutQuad is the default ease of every tween, as in the tweening library the game was
// designed with.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack, OutBack, InOutSine, OutElastic, OutBounce };

float Evaluate(Ease ease, float t);

}  // namespace engine
