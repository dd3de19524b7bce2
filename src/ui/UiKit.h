#pragma once
// The building blocks the screen templates are made of, so that every screen shares one
// look: the kit's buttons and panel, outlined bold labels that translate themselves, and a
// dim layer that keeps the pointer from the screens underneath.
//
// Sizes and positions are design units of the 750 x 1334 canvas; text is never smaller
// than kMinFontSize, which stays readable on a 450 x 800 window.

#include <string>

#include "engine/scene/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UiKit {
 public:
  static constexpr float kMinFontSize = 30;
  static constexpr engine::Color kOutline = engine::Color::FromRgba(0x1a0b3cff);
  static constexpr engine::Color kTitleColour = engine::Color::FromRgba(0xffd54aff);

  // A child with a RectTransform of this size, centred `position` from the parent's centre.
  static engine::GameObject* Box(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                 engine::Vector2 position = {0, 0});
  // A child stretched over the whole parent.
  static engine::GameObject* Stretch(const std::string& name, engine::Transform& parent);
  static engine::Image* Picture(const std::string& name, engine::Transform& parent, const std::string& spritePath,
                                engine::Vector2 size, engine::Vector2 position = {0, 0});
  // A bold outlined text showing the message `code` (see I18nedText); it lets the pointer
  // through to whatever lies below.
  static engine::Text* Label(const std::string& name, engine::Transform& parent, const std::string& code,
                             float fontSize, engine::Vector2 size, engine::Vector2 position = {0, 0});
  // colour: "green", "blue", "orange" or "grey".
  static engine::Button* KitButton(const std::string& name, engine::Transform& parent, const std::string& colour,
                                   engine::Vector2 size, engine::Vector2 position = {0, 0});
  // A round button drawn by its icon alone ("UI/Icon/<icon>"), on a soft disc.
  static engine::Button* IconButton(const std::string& name, engine::Transform& parent, const std::string& icon,
                                    float size, engine::Vector2 position = {0, 0});
  // A dark veil over the whole parent that catches every touch.
  static engine::Image* Dim(engine::Transform& parent, float alpha = 0.6f);
};
