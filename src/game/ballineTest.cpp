#include "game/ballineTest.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/AnimationPlayer.h"

void ballineTest::OnEnable() {
  if (!ani) ani = gameObject().GetComponent<engine::AnimationPlayer>();
  if (!ani) return;
  list = ani->ClipNames();
  StartCoroutine(PlaySequence());
}

void ballineTest::OnDisable() { StopAllCoroutines(); }

engine::Routine ballineTest::PlaySequence() {
  while (!list.empty()) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string name = list[i];
      ani->CrossFade(name);
      if (name == kFinalClip) co_return;
      // A clip of no length still yields a frame, so a list of empty clips cannot spin.
      co_await engine::Wait{ani->ClipLength(name)};
    }
  }
}
