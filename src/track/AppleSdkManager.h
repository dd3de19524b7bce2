#pragma once
// Counts the rewarded videos watched over the installation's lifetime; at the 10th it
// runs the store-link step, once per installation.

#include <cstdint>
#include <memory>

#include "track/AppleSdkLocalStorage.h"

class AdsEvent;
class SdkManager;

namespace zub {
class Injector;
}  // namespace zub

class AppleSdkManager {
 public:
  static constexpr int32_t kRequireCount = 10;

  void Inject(zub::Injector& in);

  void OnAdsEvent(const AdsEvent& event);

  std::shared_ptr<SdkManager> sdkManager;
  AppleSdkLocalStorage& localStorage() { return _localStorage; }

 private:
  AppleSdkLocalStorage _localStorage;
};
