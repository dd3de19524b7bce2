/*
 * Builds UI objects in code: a helper creates a named child of the given parent, gives it a
 * RectTransform and then the components that make it a picture, label, button or veil. Box sets a
 * fixed size and Stretch takes the parent's whole area; the other helpers start from one of these
 * two and return the component, not the object, for further adjustment.
 */
#include "ui/UiKit.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"

using engine::GameObject;

GameObject* UiKit::Box(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                       engine::Vector2 position) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return object;
}

GameObject* UiKit::Stretch(const std::string& name, engine::Transform& parent) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Anchors on the parent's opposite corners with zero offsets make the child follow the parent's
  // size, so no size is set here.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  return object;
}

engine::Image* UiKit::Picture(const std::string& name, engine::Transform& parent, const std::string& spritePath,
                              engine::Vector2 size, engine::Vector2 position) {
  auto* image = Box(name, parent, size, position)->AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite(spritePath));
  // The size is a frame to fit into: a sprite of other proportions is not stretched to fill it.
  image->SetPreserveAspect(true);
  return image;
}

engine::Text* UiKit::Label(const std::string& name, engine::Transform& parent, const std::string& code, float fontSize,
                           engine::Vector2 size, engine::Vector2 position) {
  GameObject* object = Box(name, parent, size, position);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetBold(true);
  text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
  // Lets a long translation shrink to fit its box, but not below kMinFontSize.
  text->SetBestFit(true, kMinFontSize);
  // Larger text gets the thicker outline: size 48 and up takes 4, a 44 label takes 3.
  text->SetOutline(kOutline, fontSize >= 48 ? 4 : 3);
  text->SetRaycastTarget(false);
  // The code stands in until the first refresh, so a missing message is visible as such.
  text->SetText(code);
  object->AddComponent<I18nedText>()->MessageCode = code;
  return text;
}

engine::Button* UiKit::KitButton(const std::string& name, engine::Transform& parent, const std::string& colour,
                                 engine::Vector2 size, engine::Vector2 position) {
  GameObject* object = Box(name, parent, size, position);
  object->AddComponent<engine::Image>()->SetSprite(engine::Resources::LoadSprite("UI/Button/" + colour));
  return object->AddComponent<engine::Button>();
}

engine::Button* UiKit::IconButton(const std::string& name, engine::Transform& parent, const std::string& icon,
                                  float size, engine::Vector2 position) {
  GameObject* object = Box(name, parent, {size, size}, position);
  auto* disc = object->AddComponent<engine::Image>();
  disc->SetSprite(engine::Resources::LoadSprite("UI/White/circle"));
  disc->SetColor(engine::Color::FromRgba(0x2a1a5ccc));
  // At size 100 the icon is 62 x 62, centred on the disc. It ignores the pointer, which leaves the
  // disc as the touch target.
  Picture("icon", object->transform(), "UI/Icon/" + icon, {size * 0.62f, size * 0.62f})->SetRaycastTarget(false);
  return object->AddComponent<engine::Button>();
}

engine::Image* UiKit::Dim(engine::Transform& parent, float alpha) {
  // Raycasting is not switched off here as it is for labels and icons, so the veil can catch
  // touches.
  auto* image = Stretch("dim", parent)->AddComponent<engine::Image>();
  image->SetSprite(engine::Resources::LoadSprite("UI/White/rect"));
  image->SetColor({0.03f, 0.01f, 0.1f, alpha});
  return image;
}
