#pragma once
// Notifications of one show, for code that wants them without the context dispatcher.

class AdsEventListenerLike {
 public:
  virtual ~AdsEventListenerLike() = default;

  virtual void OnAdShown() = 0;
  virtual void OnAdReward() = 0;
  virtual void OnAdClicked() = 0;
  virtual void OnAdClosed() = 0;
};
