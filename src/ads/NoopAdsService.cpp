/*
 * Grants both kinds of ad request by calling the success callback before returning; an empty
 * callback is skipped.
 */
#include "ads/NoopAdsService.h"

void NoopAdsService::ShowRewarded(std::optional<EventSource> /*eventSource*/, SuccessCallback onSuccess) {
  if (onSuccess) onSuccess();
}

void NoopAdsService::ShowInterstitialAd(std::optional<EventSource> /*eventSource*/, SuccessCallback onSuccess,
                                        bool /*isImage*/) {
  if (onSuccess) onSuccess();
}
