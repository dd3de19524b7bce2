/*
 * Keeps a list of clips and plays one of them by sampling its curves and writing the values to the
 * transform or to bound setters. The playing clip and the one fading out are held as indices into
 * that list, each with its own running time. Update feeds the frame's step to Advance, which moves
 * both times, works out the blend weight, writes the channels and then retires a finished fade or
 * one-shot clip. Play and CrossFade set up this state and call Advance(0), so the first pose is
 * written before they return.
 */
#include "engine/tween/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The two early returns ensure that it and the key before
  // it exist, and the search relies on the sorting done in AddClip. With keys (0, 0) and (0.5,
  // 20), time 0.25 gives 10.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

void AnimationPlayer::AddClip(AnimationClip clip) {
  for (AnimationChannel& channel : clip.channels) {
    // Stable, so two keys at the same time keep their given order and make a jump from the first
    // value to the second.
    std::stable_sort(channel.curve.keys.begin(), channel.curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  }
  if (int i = IndexOf(clip.name); i >= 0) {
    // Replacing in place keeps the clip's index, which _current and _previous may hold.
    _clips[static_cast<size_t>(i)] = std::move(clip);
    return;
  }
  _clips.push_back(std::move(clip));
}

std::vector<std::string> AnimationPlayer::ClipNames() const {
  std::vector<std::string> names;
  names.reserve(_clips.size());
  for (const AnimationClip& clip : _clips) names.push_back(clip.name);
  return names;
}

const AnimationClip* AnimationPlayer::GetClip(const std::string& name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &_clips[static_cast<size_t>(i)];
}

float AnimationPlayer::ClipLength(const std::string& name) const {
  const AnimationClip* clip = GetClip(name);
  return clip ? clip->length : 0;
}

void AnimationPlayer::BindProperty(const std::string& property, std::function<void(float)> setter) {
  _setters[property] = std::move(setter);
}

bool AnimationPlayer::Play(const std::string& name) {
  int i = IndexOf(name);
  if (i < 0) return false;
  _current = i;
  _ended = false;
  _previous = -1;
  _time = 0;
  _fade = 0;
  _fadeElapsed = 0;
  Advance(0);
  return true;
}

bool AnimationPlayer::CrossFade(const std::string& name, float fadeSeconds) {
  int i = IndexOf(name);
  if (i < 0) return false;
  if (_current < 0 || fadeSeconds <= 0) return Play(name);
  _previous = _current;
  _previousTime = _time;
  _current = i;
  _ended = false;
  _time = 0;
  _fade = fadeSeconds;
  _fadeElapsed = 0;
  Advance(0);
  return true;
}

void AnimationPlayer::Stop() {
  _current = -1;
  _ended = false;
  _previous = -1;
  _fade = 0;
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
  return isPlaying() && _clips[static_cast<size_t>(_current)].name == name;
}

std::string AnimationPlayer::currentClip() const {
  return _current >= 0 ? _clips[static_cast<size_t>(_current)].name : std::string();
}

float AnimationPlayer::blendWeight() const {
  if (_previous < 0 || _fade <= 0) return 1;
  return std::clamp(_fadeElapsed / _fade, 0.0f, 1.0f);
}

void AnimationPlayer::Update() { Advance(Time::deltaTime()); }

void AnimationPlayer::Advance(float dt) {
  if (_current < 0 || _ended) return;
  _time += dt;
  if (_previous >= 0) {
    // The clip fading out keeps moving while it fades, on its own time.
    _previousTime += dt;
    _fadeElapsed += dt;
  }
  const float w = blendWeight();
  const AnimationClip& current = _clips[static_cast<size_t>(_current)];
  for (const AnimationChannel& channel : current.channels) {
    bool inPrevious = false;
    float value = channel.curve.Evaluate(WrapTime(current, _time));
    if (_previous >= 0 && w < 1) {
      float from = Sample(_previous, _previousTime, channel.property, inPrevious);
      // With 0.1 s of a 0.25 s fade gone, w is 0.4, so going from 10 to 20 writes 14. A channel
      // the old clip lacks takes the new value at once.
      if (inPrevious) value = from + (value - from) * w;
    }
    Write(channel.property, value);
  }
  if (_previous >= 0 && w < 1) {
    // Channels the new clip does not drive hold the old clip's motion until the fade ends.
    for (const AnimationChannel& channel : _clips[static_cast<size_t>(_previous)].channels) {
      bool inCurrent = false;
      Sample(_current, _time, channel.property, inCurrent);
      if (!inCurrent) {
        const AnimationClip& previous = _clips[static_cast<size_t>(_previous)];
        Write(channel.property, channel.curve.Evaluate(WrapTime(previous, _previousTime)));
      }
    }
  }
  if (w >= 1) _previous = -1;
  // Checked after the writes, so the last pose is in place before later calls return early.
  if (!current.loop && _time >= current.length) _ended = true;
}

int AnimationPlayer::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < _clips.size(); ++i) {
    if (_clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float AnimationPlayer::Sample(int clip, float time, const std::string& property, bool& found) const {
  const AnimationClip& c = _clips[static_cast<size_t>(clip)];
  for (const AnimationChannel& channel : c.channels) {
    if (channel.property == property) {
      found = true;
      return channel.curve.Evaluate(WrapTime(c, time));
    }
  }
  found = false;
  return 0;
}

float AnimationPlayer::WrapTime(const AnimationClip& clip, float time) {
  // One-shot clips pass their time through, since Evaluate holds the last key's value. A looping
  // clip of length 1 maps 2.25 to 0.25; a length of 0 must not reach fmod, which would give NaN.
  if (!clip.loop || clip.length <= 0) return time;
  return std::fmod(time, clip.length);
}

void AnimationPlayer::Write(const std::string& property, float value) {
  // The single-axis channels read the current vector and replace one component, so x and y
  // channels can run side by side.
  Transform& t = transform();
  if (property == "localPosition.x") {
    Vector3 p = t.localPosition();
    t.SetLocalPosition({value, p.y, p.z});
  } else if (property == "localPosition.y") {
    Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x, value, p.z});
  } else if (property == "localScale") {
    t.SetLocalScale(value);
  } else if (property == "localEulerAngles.z") {
    Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, value});
  } else if (auto it = _setters.find(property); it != _setters.end() && it->second) {
    it->second(value);
  }
}

}  // namespace engine
