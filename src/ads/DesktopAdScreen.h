#pragma once
// The full-screen ad of the desktop ad network: a house ad for Gobble Galaxy itself, drawn
// over everything on its own canvas. A rewarded video counts down its length and offers the
// close button when it ends (a skippable one earlier); an interstitial can be closed at
// once. It catches every touch while it is up, so nothing underneath reacts.
//
//   [DesktopAdNetwork]   the network's root canvas
//     AdScreen           this view: backdrop, "Ad" tag, countdown ring, closeBtn, playBtn
//     Banner             the 320 x 50 strip at the bottom centre
//
// The view only shows what the network tells it; the network decides when the ad ends.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class DesktopAdScreen : public engine::Component {
 public:
  enum class Format { RewardedVideo, Interstitial };

  static constexpr const char* kName = "AdScreen";
  static constexpr const char* kCloseButtonName = "closeBtn";
  static constexpr const char* kPlayButtonName = "playBtn";
  static constexpr const char* kBannerName = "Banner";

  // Builds the screen (hidden) and the banner (hidden) under the network's canvas.
  static DesktopAdScreen* Build(engine::Transform& canvas);

  void Open(Format format, float videoSeconds);
  // Seconds the ad has been up; the countdown and the reward line follow.
  void SetElapsed(float elapsedSeconds, bool closable);
  void Close();
  bool isOpen() const;
  Format format() const { return _format; }

  void ShowBanner(bool visible);
  bool bannerVisible() const;

  // What the two buttons do; set by the network.
  std::function<void()> onClose;
  std::function<void()> onClick;

  // Texts as shown, for checks.
  std::string countdownText() const;
  std::string statusText() const;
  bool closeButtonVisible() const;

 private:
  Format _format = Format::RewardedVideo;
  float _videoSeconds = 0;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::Image> _ring;
  engine::Ref<engine::Text> _status;
  engine::Ref<engine::Button> _close;
  engine::ObjectHandle _countdownGroup;
  engine::ObjectHandle _banner;
};
