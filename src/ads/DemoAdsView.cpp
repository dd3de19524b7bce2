/*
 * Builds the demo panel in code and switches its three areas on and off. Build assembles the
 * objects under an inactive root, stores their handles in the component and then activates the
 * root, which lets Awake wrap the handles in views and hide them. Rewarded and interstitial shows
 * share one area and one countdown routine, and differ only in the message. The native area is
 * placed anew on each show from the caller's rectangle.
 */
#include "ads/DemoAdsView.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/I18nedText.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr engine::Color kDemoOutline = engine::Color::FromRgba(0x1a0b3cff);
constexpr engine::Color kPanel = engine::Color::FromRgba(0x2a1a5cf2);
constexpr engine::Color kDemoGold = engine::Color::FromRgba(0xffd54aff);

// Anchors at the parent's two opposite corners with zero offsets make the object fill its parent
// and follow its size.
GameObject* Area(const char* name, engine::Transform& parent) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsets({0, 0}, {0, 0});
  return object;
}

engine::Image* Block(const char* name, engine::Transform& parent, Vector2 size, Vector2 position, engine::Color color) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Text* DemoLabel(const char* name, engine::Transform& parent, const std::string& message, float fontSize,
                    Vector2 size, Vector2 position, engine::Color color = engine::Color::white()) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  auto* text = object->AddComponent<engine::Text>();
  text->SetText(message);
  text->SetFontSize(fontSize);
  text->SetBold(true);
  text->SetColor(color);
  text->SetBestFit(true, 24);
  text->SetOutline(kDemoOutline, 3);
  // Labels stay out of pointer hits, so a press on the text reaches what lies behind it.
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

DemoAdsView* DemoAdsView::Build(engine::Transform& canvas) {
  GameObject* root = Area(kName, canvas);
  // Woken once the areas are in place, so that it finds and hides them.
  root->SetActive(false);

  GameObject* rewarded = Area(kRewardedAreaName, root->transform());
  // This image is the veil over the whole area; unlike the panel block and the labels, it keeps
  // its raycast target and so catches the pointer.
  rewarded->AddComponent<engine::Image>()->SetColor({0.03f, 0.01f, 0.1f, 0.7f});
  Block("panel", rewarded->transform(), {560, 300}, {0, 0}, kPanel)->SetRaycastTarget(false);
  engine::Text* videoText = DemoLabel("VideoText", rewarded->transform(), kRewardedVideoMessage, 44, {520, 80}, {0, 60});
  videoText->gameObject().AddComponent<I18nedText>()->MessageCode = kRewardedVideoMessage;
  engine::Text* countDown = DemoLabel("CountDownText", rewarded->transform(), "1", 96, {200, 120}, {0, -60}, kDemoGold);

  GameObject* native = GameObject::Create("NativeAd", &root->transform());
  auto* nativeRect = native->AddComponent<engine::RectTransform>();
  // Anchors and pivot all sit at the top left corner, the same frame ShowNativeAd uses, so size
  // and position are measured from there.
  nativeRect->SetAnchors({0, 1}, {0, 1});
  nativeRect->SetPivot({0, 1});
  nativeRect->SetSizeDelta({400, 300});
  native->AddComponent<engine::Image>()->SetColor(kPanel);
  DemoLabel("label", native->transform(), "Native ad (demo)", 32, {360, 60}, {0, 0});

  GameObject* banner = GameObject::Create("BannerAd", &root->transform());
  auto* bannerRect = banner->AddComponent<engine::RectTransform>();
  bannerRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  bannerRect->SetPivot({0.5f, 0});
  bannerRect->SetSizeDelta({640, 100});
  banner->AddComponent<engine::Image>()->SetColor(kPanel);
  DemoLabel("label", banner->transform(), "Banner ad (demo)", 32, {600, 60}, {0, 0});

  // The component is added and its fields filled while the root is still inactive. Awake reads the
  // three area handles once, so an area assigned after SetActive(true) would never reach its view.
  auto* view = root->AddComponent<DemoAdsView>();
  view->Rewarded = rewarded->handle();
  view->NativeAd = native->handle();
  view->BannerAd = banner->handle();
  view->VideoText = videoText->RefTo(videoText);
  view->CountDownText = countDown->RefTo(countDown);
  root->SetActive(true);
  return view;
}

void DemoAdsView::Awake() {
  _rewardedView = RewardedView(Rewarded.Get());
  _nativeAdView = NativeAdView(NativeAd.Get());
  _bannerAdView = BannerAdView(BannerAd.Get());
  _rewardedView.Hide();
  _nativeAdView.Hide();
  _bannerAdView.Hide();
}

void DemoAdsView::ShowRewarded() { ShowVideo(kRewardedVideoMessage); }

void DemoAdsView::ShowInterstitialAd() { ShowVideo(kInterstitialVideoMessage); }

void DemoAdsView::ShowVideo(const char* messageCode) {
  if (VideoText) {
    // With an I18nedText on the label the code goes through it for translation; a label without
    // one shows the message code itself.
    if (auto* i18n = VideoText->gameObject().GetComponent<I18nedText>()) {
      i18n->SetMessage(messageCode);
    } else {
      VideoText->SetText(messageCode);
    }
  }
  _rewardedView.Show();
  // A countdown left from an earlier show would hide the area in the middle of this one, so it is
  // stopped before the new one starts.
  if (_countDown) StopCoroutine(_countDown);
  _countDown = StartCoroutine(CountDown());
}

// Counts down to 0 inclusive, so a total of n takes n + 1 waits. With the default of 1 the label
// shows "1", waits, shows "0", waits again, and the area is hidden when the time reaches -1. A
// negative total skips the loop and hides the area at once.
engine::Routine DemoAdsView::CountDown() {
  countDownTime = static_cast<float>(totalCountDownTime);
  while (countDownTime >= 0) {
    if (CountDownText) CountDownText->SetText(std::to_string(static_cast<int>(countDownTime)));
    co_await engine::Wait{1};
    countDownTime -= 1;
  }
  _rewardedView.Hide();
  // Cleared so that the next show does not try to stop a routine that has already ended.
  _countDown = {};
}

void DemoAdsView::ShowNativeAd(const engine::Rect& rect) {
  _nativeAdView.Show();
  GameObject* area = _nativeAdView.area();
  auto* placement = area ? area->GetComponent<engine::RectTransform>() : nullptr;
  // An area without a RectTransform stays shown where it was.
  if (!placement) return;
  placement->SetAnchors({0, 1}, {0, 1});
  placement->SetPivot({0, 1});
  placement->SetSizeDelta({rect.width, rect.height});
  // The rectangle's y grows downwards while the anchored position grows upwards, hence the sign: a
  // rectangle at x 20, y 50 lands at (20, -50) from the top left corner.
  placement->SetAnchoredPosition({rect.x, -rect.y});
}

void DemoAdsView::CloseNativeAd() { _nativeAdView.Hide(); }
