#pragma once
// The attribution service of the desktop build: every call becomes one line of the
// analytics journal ("sdk": "attribution"). Tokens never do: a start records its
// environment and log level, a tracked event the game's event id it was looked up for.

#include <memory>
#include <utility>

#include "ads/AttributionSdk.h"

class AnalyticsJournal;

class DesktopAttributionSdk final : public AttributionSdk {
 public:
  explicit DesktopAttributionSdk(std::shared_ptr<AnalyticsJournal> journal) : _journal(std::move(journal)) {}

  void Start(const AttributionConfig& config) override;
  void TrackEvent(const AttributionEvent& event) override;

  bool started() const { return _started; }

 private:
  std::shared_ptr<AnalyticsJournal> _journal;
  bool _started = false;
};
