/*
 * Holds a scene object by handle and resolves it again on each call, so Show and Hide do nothing
 * and IsShown is false when the handle yields null. The derived views add no behaviour; they only
 * give each area its own type.
 */
#pragma once
// Show/hide wrappers of the demo panel's three areas.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class BaseAdsView {
 public:
  BaseAdsView() = default;
  explicit BaseAdsView(engine::GameObject* area) : _area(area ? area->handle() : engine::ObjectHandle{}) {}
  virtual ~BaseAdsView() = default;

  void Show() {
    if (engine::GameObject* area = _area.Get()) area->SetActive(true);
  }
  void Hide() {
    if (engine::GameObject* area = _area.Get()) area->SetActive(false);
  }
  bool IsShown() const {
    engine::GameObject* area = _area.Get();
    return area && area->activeSelf();
  }
  engine::GameObject* area() const { return _area.Get(); }

 private:
  engine::ObjectHandle _area;
};

class RewardedView : public BaseAdsView {
 public:
  using BaseAdsView::BaseAdsView;
};

class NativeAdView : public BaseAdsView {
 public:
  using BaseAdsView::BaseAdsView;
};

class BannerAdView : public BaseAdsView {
 public:
  using BaseAdsView::BaseAdsView;
};
