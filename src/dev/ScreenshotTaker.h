#pragma once
// Writes screenshots for the `screenshot` command. A picture asked for now must show what
// the commands before it did, so it is taken once a frame drawn after the request is
// complete (also when the request came from the console, in the middle of a frame).

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class ScreenshotTaker : public engine::Component {
 public:
  // False, with nothing queued, when this run draws nothing.
  static bool CanTakeScreenshots();

  void Request(std::string path);
  size_t pending() const { return _pending.size(); }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Pending {
    std::string path;
    long long requestedAt;
  };
  std::vector<Pending> _pending;
};
