#pragma once
// Helpers of the screen tests: an event recorder on the context dispatcher,
// and taps on objects of the canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/LogRecorder.h"
#include "zub/IEventDispatcher.h"

namespace uitest {

// Names of the recorded keys in dispatch order, with the data of each.
class EventRecorder {
 public:
  EventRecorder(zub::IEventDispatcher& dispatcher, const std::vector<zub::EventKey>& keys) {
    for (const auto& key : keys) {
      dispatcher.AddListener(key, [this](const zub::IEvent& event) {
        names.push_back(event.Key().Name());
        data.push_back(event.Data());
      });
    }
  }
  void Clear() {
    names.clear();
    data.clear();
  }

  std::vector<std::string> names;
  std::vector<std::any> data;
};

inline engine::Vector2 CentreOf(engine::GameObject& object) {
  engine::Vector2 corners[4];
  object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void TapAt(engine::Engine& engine, engine::Vector2 pixel) {
  engine::Input::InjectDown(pixel);
  engine.Step();
  engine::Input::InjectUp(pixel);
  engine.Step();
}

inline void Tap(engine::Engine& engine, engine::GameObject& object) { TapAt(engine, CentreOf(object)); }

}  // namespace uitest
