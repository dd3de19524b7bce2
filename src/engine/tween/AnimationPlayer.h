#pragma once
// A small clip player: named clips of keyframed float channels, played on the object the
// player sits on, with cross-fades between clips. Clips are data, so templates build them
// in code the same way they build their object trees.
//
//   AnimationClip bob{"bob", 1.0f, true, {{"localPosition.y", {{0, 0}, {0.5f, 20}, {1, 0}}}}};
//   player->AddClip(bob);
//   player->CrossFade("bob", 0.3f);
//
// Built-in channels move the object's transform: "localPosition.x", "localPosition.y",
// "localScale" (uniform), "localEulerAngles.z". Anything else is written through a setter
// bound with BindProperty; channels with no target are ignored.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
};

// Linear between keys; held flat before the first and after the last.
struct AnimationCurve {
  std::vector<Keyframe> keys;
  float Evaluate(float time) const;
};

struct AnimationChannel {
  std::string property;
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimationChannel> channels;
};

class AnimationPlayer : public Component {
 public:
  // A clip with a name already added replaces it in place.
  void AddClip(AnimationClip clip);
  // In the order the clips were added.
  std::vector<std::string> ClipNames() const;
  const AnimationClip* GetClip(const std::string& name) const;
  // 0 for an unknown clip.
  float ClipLength(const std::string& name) const;

  void BindProperty(const std::string& property, std::function<void(float)> setter);

  // Both start the clip from its beginning; false (and nothing changes) for an unknown name.
  bool Play(const std::string& name);
  // Blends from what is playing (or the pose a finished clip holds) into the clip over
  // fadeSeconds; with nothing played before it is the same as Play.
  bool CrossFade(const std::string& name, float fadeSeconds = 0.25f);
  void Stop();

  bool isPlaying() const { return _current >= 0 && !_ended; }
  bool IsPlaying(const std::string& name) const;
  // The clip last started (a finished one-shot clip included); empty when none.
  std::string currentClip() const;
  float time() const { return _time; }
  // 1 once a cross-fade has finished.
  float blendWeight() const;

  // Advances by dt and writes the channels. Update() calls it with the frame's step.
  void Advance(float dt);
  void Update() override;

 private:
  int IndexOf(const std::string& name) const;
  float Sample(int clip, float time, const std::string& property, bool& found) const;
  void Write(const std::string& property, float value);
  static float WrapTime(const AnimationClip& clip, float time);

  std::vector<AnimationClip> _clips;
  std::unordered_map<std::string, std::function<void(float)>> _setters;
  int _current = -1;
  bool _ended = false;  // a one-shot clip reached its end and holds its last pose
  int _previous = -1;
  float _time = 0;
  float _previousTime = 0;
  float _fade = 0;
  float _fadeElapsed = 0;
};

}  // namespace engine
