/*
 * Builds the ad's view tree once, hidden, and afterwards only switches parts on and off and
 * rewrites texts. Open stores the format and length, shows the root and draws the state at second
 * 0; SetElapsed then redraws everything that depends on time, and Close hides the root. The banner
 * hangs beside the ad under the canvas, so it is shown and hidden independently. Button taps go
 * out through the two callbacks and change nothing in the view by themselves.
 */
#include "ads/DesktopAdScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/AlienArt.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr engine::Color kOutline = engine::Color::FromRgba(0x1a0b3cff);
constexpr engine::Color kGold = engine::Color::FromRgba(0xffd54aff);
constexpr engine::Color kInk = engine::Color::FromRgba(0x0d0626ff);
constexpr engine::Color kDisc = engine::Color::FromRgba(0x2a1a5cff);
// Shared by the countdown and the close button, which take each other's place: SetElapsed never
// has both switched on.
constexpr Vector2 kCorner{292, 588};
// Lower limit when a label shrinks to fit its box. A label whose own size is smaller uses that
// size as the limit.
constexpr float kMinFontSize = 30;

GameObject* Box(const char* name, engine::Transform& parent, Vector2 size, Vector2 position = {0, 0}) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return object;
}

// Anchors at the parent's opposite corners with zero offsets make the child fill the parent
// whatever its size.
GameObject* Stretch(const char* name, engine::Transform& parent) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  return object;
}

engine::Image* Picture(const char* name, engine::Transform& parent, std::shared_ptr<engine::Sprite> sprite,
                       Vector2 size, Vector2 position, engine::Color color = engine::Color::white()) {
  auto* image = Box(name, parent, size, position)->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetPreserveAspect(true);
  image->SetColor(color);
  // Pictures are decoration: they take no touches, so a tap on an icon reaches the button under it
  // and other taps reach the backdrop.
  image->SetRaycastTarget(false);
  return image;
}

engine::Image* Picture(const char* name, engine::Transform& parent, const char* spritePath, Vector2 size,
                       Vector2 position, engine::Color color = engine::Color::white()) {
  return Picture(name, parent, engine::Resources::LoadSprite(spritePath), size, position, color);
}

engine::Text* Label(const char* name, engine::Transform& parent, const std::string& message, float fontSize,
                    Vector2 size, Vector2 position, engine::Color color = engine::Color::white()) {
  auto* text = Box(name, parent, size, position)->AddComponent<engine::Text>();
  text->SetText(message);
  text->SetFontSize(fontSize);
  text->SetBold(true);
  text->SetColor(color);
  text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
  text->SetBestFit(true, std::min(fontSize, kMinFontSize));
  // Large text gets the thicker outline: the title at 84 gets 4, the taglines at 40 get 3.
  text->SetOutline(kOutline, fontSize >= 48 ? 4 : 3);
  text->SetRaycastTarget(false);
  return text;
}

// The game's own aliens, drawn for the ad at the size it shows them.
std::shared_ptr<engine::Sprite> AlienSprite(int group, int level, int sizePx) {
  // The lambda holds copies of the three numbers, so it stays valid however late the picture is
  // drawn.
  return std::make_shared<engine::Sprite>(
      fmt::format("HouseAd/alien{0}_{1}", group, level),
      engine::Sprite::Source([=] { return art::AlienArt::Picture(group, level, sizePx); }));
}

// The disc keeps its raycast target and so receives the taps for the whole button; the icon on
// top, 60% of the size, lets them through. At size 96 the icon is 57.6 wide.
engine::Button* RoundButton(const char* name, engine::Transform& parent, const char* icon, float size,
                            Vector2 position) {
  GameObject* object = Box(name, parent, {size, size}, position);
  auto* disc = object->AddComponent<engine::Image>();
  disc->SetSprite(engine::Resources::LoadSprite("UI/White/circle"));
  disc->SetColor(engine::Color::FromRgba(0x2a1a5ce6));
  Picture("icon", object->transform(), icon, {size * 0.6f, size * 0.6f}, {0, 0});
  return object->AddComponent<engine::Button>();
}

// Parented to the canvas rather than to the ad's root, so hiding the ad leaves the banner alone.
// The handle is the way back to it for ShowBanner.
void BuildBanner(engine::Transform& canvas, engine::ObjectHandle& handle) {
  GameObject* banner = GameObject::Create(DesktopAdScreen::kBannerName, &canvas);
  auto* rect = banner->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With anchor and pivot both at the bottom centre, the strip covers x from -160 to 160 and y
  // from 0 to 50, measured from the middle of the canvas's lower edge.
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({320, 50});
  rect->SetAnchoredPosition({0, 0});
  auto* strip = banner->AddComponent<engine::Image>();
  strip->SetColor(kDisc);
  Picture("alien", banner->transform(), AlienSprite(1, 5, 64), {44, 44}, {-134, 0});
  // Label would set the shrink limit to 22, the font size itself, leaving no room to shrink; the
  // second SetBestFit lowers it to 14. The picture ends at x = -112 and the text box starts at
  // -101, so they don't overlap.
  Label("text", banner->transform(), "Gobble Galaxy - play free", 22, {250, 44}, {24, 0}, kGold)->SetBestFit(true, 14);
  banner->SetActive(false);
  handle = banner->handle();
}

}  // namespace

// Creates the tree from back to front, stores references to the parts that change later, and hides
// the root last. The status and countdown texts start empty, so the screen has to be shown through
// Open, which fills them.
DesktopAdScreen* DesktopAdScreen::Build(engine::Transform& canvas) {
  GameObject* root = Stretch(kName, canvas);
  // The backdrop catches every touch for the ad.
  root->AddComponent<engine::Image>()->SetColor(kInk);
  auto* screen = root->AddComponent<DesktopAdScreen>();
  engine::Transform& t = root->transform();

  auto* space = Stretch("space", t)->AddComponent<engine::Image>();
  space->SetSprite(engine::Resources::LoadSprite("UI/Bg/2"));
  space->SetRaycastTarget(false);
  auto* veil = Stretch("veil", t)->AddComponent<engine::Image>();
  veil->SetColor({0.03f, 0.01f, 0.1f, 0.45f});
  veil->SetRaycastTarget(false);

  GameObject* tag = Box("adTag", t, {92, 52}, {-300, 600});
  auto* tagImage = tag->AddComponent<engine::Image>();
  tagImage->SetColor(kGold);
  tagImage->SetRaycastTarget(false);
  Label("text", tag->transform(), "Ad", 34, {92, 52}, {0, 0}, kInk)->ClearOutline();

  Label("title", t, "GOBBLE GALAXY", 84, {700, 120}, {0, 470}, kGold);
  Picture("hero", t, AlienSprite(2, 15, 420), {400, 400}, {0, 130});
  Picture("snack1", t, AlienSprite(1, 2, 140), {130, 130}, {-255, -60});
  Picture("snack2", t, AlienSprite(3, 3, 140), {130, 130}, {255, -40});
  Picture("snack3", t, AlienSprite(1, 1, 120), {100, 100}, {-230, 300});
  Label("tagline", t, "Eat the small ones. Dodge the big ones.", 40, {690, 64}, {0, -200});
  Label("tagline2", t, "Grow through fifteen levels!", 40, {690, 64}, {0, -260});
  for (int i = 0; i < 5; ++i) {
    // The stars sit at x = -150, -94, -38, 18 and 74. The last one ends at 98, just before the
    // rating's box, which starts at 100.
    Picture("star", t, "UI/Star/full", {48, 48}, {-150.0f + 56.0f * static_cast<float>(i), -340});
  }
  Label("rating", t, "4.8", 40, {100, 56}, {150, -340}, kGold);

  GameObject* play = Box(kPlayButtonName, t, {460, 124}, {0, -460});
  play->AddComponent<engine::Image>()->SetSprite(engine::Resources::LoadSprite("UI/Button/green"));
  auto* playButton = play->AddComponent<engine::Button>();
  Label("label", play->transform(), "PLAY FREE", 52, {400, 90}, {0, 6});
  // The callback is looked up at tap time, so the network may set or replace it after Build. The
  // check is needed because calling an empty std::function throws.
  playButton->onClick().AddListener([screen] {
    if (screen->onClick) screen->onClick();
  });

  engine::Text* status = Label("status", t, "", 34, {680, 56}, {0, -590});
  screen->_status = status->RefTo(status);

  GameObject* group = Box("countdown", t, {104, 104}, kCorner);
  Picture("ring", group->transform(), "UI/White/circle", {104, 104}, {0, 0}, kInk);
  // The gold disc of 96 lies on a dark one of 104 and under another of 78, so what remains visible
  // is a gold band 9 wide with a dark rim of 4. Its radial fill starts at the top and shrinks with
  // the time left.
  engine::Image* fill = Picture("fill", group->transform(), "UI/White/circle", {96, 96}, {0, 0}, kGold);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fill->SetFillOrigin(engine::ImageFill::kTop);
  Picture("disc", group->transform(), "UI/White/circle", {78, 78}, {0, 0}, kDisc);
  engine::Text* number = Label("seconds", group->transform(), "", 44, {78, 70}, {0, 0});
  screen->_countdown = number->RefTo(number);
  screen->_ring = fill->RefTo(fill);
  screen->_countdownGroup = group->handle();

  engine::Button* close = RoundButton(kCloseButtonName, t, "UI/Icon/close", 96, kCorner);
  close->onClick().AddListener([screen] {
    if (screen->onClose) screen->onClose();
  });
  // Stays hidden until SetElapsed is told that the ad is closable.
  close->gameObject().SetActive(false);
  screen->_close = close->RefTo(close);

  BuildBanner(canvas, screen->_banner);
  root->SetActive(false);
  return screen;
}

void DesktopAdScreen::Open(Format format, float videoSeconds) {
  _format = format;
  // A negative length counts as 0, which SetElapsed treats as a video that is already over.
  _videoSeconds = std::max(0.0f, videoSeconds);
  gameObject().SetActive(true);
  // Redraws at once, so nothing from the previous ad stays visible. An interstitial starts
  // closable; a video starts without its close button, whatever its length.
  SetElapsed(0, format == Format::Interstitial);
}

void DesktopAdScreen::SetElapsed(float elapsedSeconds, bool closable) {
  const bool rewarded = _format == Format::RewardedVideo;
  const float remaining = rewarded ? std::max(0.0f, _videoSeconds - elapsedSeconds) : 0.0f;
  const bool counting = rewarded && remaining > 0;
  // When a skippable video becomes closable early, the countdown gives way to the close button,
  // while the status line goes on counting down to the reward.
  if (GameObject* group = _countdownGroup.Get()) group->SetActive(counting && !closable);
  if (_countdown) _countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
  // A video of length 0 would otherwise divide by zero.
  if (_ring) _ring->SetFillAmount(_videoSeconds > 0 ? remaining / _videoSeconds : 0);
  if (_close) _close->gameObject().SetActive(closable);
  if (_status) {
    if (!rewarded) {
      _status->SetText("Sponsored");
    } else if (counting) {
      _status->SetText(fmt::format("Reward in {0} s", static_cast<int>(std::ceil(remaining))));
    } else {
      _status->SetText("Reward earned!");
    }
  }
}

// Only hides the view: it neither calls onClose nor resets the texts, which the next Open
// rewrites.
void DesktopAdScreen::Close() { gameObject().SetActive(false); }

bool DesktopAdScreen::isOpen() const { return gameObject().activeSelf(); }

void DesktopAdScreen::ShowBanner(bool visible) {
  if (GameObject* banner = _banner.Get()) banner->SetActive(visible);
}

bool DesktopAdScreen::bannerVisible() const {
  GameObject* banner = _banner.Get();
  return banner && banner->activeSelf();
}

// The text keeps its last number after the countdown group is switched off, so the group's state
// is checked too and a hidden countdown reads as empty.
std::string DesktopAdScreen::countdownText() const {
  GameObject* group = _countdownGroup.Get();
  return _countdown && group && group->activeSelf() ? _countdown->text() : std::string();
}

std::string DesktopAdScreen::statusText() const { return _status ? _status->text() : std::string(); }

bool DesktopAdScreen::closeButtonVisible() const { return _close && _close->gameObject().activeSelf(); }
