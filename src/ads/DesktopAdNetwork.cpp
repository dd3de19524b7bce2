/*
 * Plays the part of an ad network on the desktop, with timed loads, a simulated fill rate and
 * house ads on a screen of its own. A unit goes from Load through Tick to FinishLoad, is used up
 * by Show, and ends in Close once closable allows it. Events are queued through Notify and raised
 * at the end of a Tick, so subscribers are not called from inside Load, Show or Close. Without
 * ticks nothing loads, elapses or is reported. A single _showing record allows one full-screen ad
 * at a time, whatever its format.
 */
#include "ads/DesktopAdNetwork.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace {

// A fixed seed makes the fill draws repeat from run to run, so the same order of loads gives the
// same successes and failures.
constexpr uint32_t kFillSeed = 0x6a0b1e;

const char* FormatName(DesktopAdScreen::Format format) {
  return format == DesktopAdScreen::Format::RewardedVideo ? "rewarded" : "interstitial";
}

// Ticks the network once per frame for as long as both live.
class DesktopAdNetworkHost final : public engine::Component {
 public:
  void Update() override {
    // The weak pointer keeps the host from prolonging the network's life, while the locked one
    // holds the network for the whole tick, even if a handler drops its last other owner.
    if (auto live = network.lock()) live->Tick(engine::Time::deltaTime());
  }
  std::weak_ptr<DesktopAdNetwork> network;
};

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(DesktopAdNetworkSettings settings) : _settings(settings), _fill(kFillSeed) {}

DesktopAdNetwork::~DesktopAdNetwork() = default;

void DesktopAdNetwork::Log(const std::string& msg) const { engine::Log::Info("[DesktopAdNetwork] " + msg); }

void DesktopAdNetwork::SetSdkKey(const std::string& sdkKey) {
  // The house ads need no account; the key only decides what the log says.
  Log(sdkKey.empty() ? "no SDK key configured; serving house ads" : "SDK key set; serving house ads");
}

void DesktopAdNetwork::InitializeSdk() {
  // Comes before the early return, so a repeated call can still create the host when there was no
  // scene the first time.
  EnsureHost();
  if (_initialized || _initializedPending) return;
  _initializedPending = true;
  Log(fmt::format("initialising: loads {0} s, fill rate {1}, error code {2}, videos {3} s{4}", _settings.loadSeconds,
                  _settings.fillRate, _settings.errorCode, _settings.videoSeconds,
                  _settings.skippable ? ", skippable" : ""));
  // The flags change only when the notice is delivered. Until then _initializedPending keeps a
  // second call from queuing another notice, and a subscriber added after this call but before
  // that tick still hears it.
  Notify([this] {
    _initialized = true;
    _initializedPending = false;
    OnSdkInitializedEvent.Raise(AdNetworkConfiguration{"ZZ", true});
  });
}

void DesktopAdNetwork::EnsureHost() {
  if (_host.IsValid() || !engine::Scene::Current()) return;
  engine::GameObject* host = engine::GameObject::Create(kObjectName);
  host->AddComponent<engine::Canvas>();
  // A network that no shared_ptr owns gets a host without a ticker, so its owner has to call Tick
  // itself.
  if (auto self = weak_from_this(); !self.expired()) host->AddComponent<DesktopAdNetworkHost>()->network = self;
  DesktopAdScreen* screen = DesktopAdScreen::Build(host->transform());
  screen->onClose = [this] { Close(); };
  screen->onClick = [this] { Click(); };
  _screen = screen->RefTo(screen);
  _host = host->handle();
}

DesktopAdScreen* DesktopAdNetwork::screen() const { return _screen.get(); }

void DesktopAdNetwork::Load(Format format, const std::string& adUnitId) {
  Unit& unit = _units[{format, adUnitId}];
  // A repeated request neither restarts the timer nor raises an event. The record is keyed by
  // format and id together, so one id may load as both formats independently.
  if (unit.loading || unit.loaded) return;
  unit.loading = true;
  unit.loadRemaining = _settings.loadSeconds;
  if (_verbose) Log(fmt::format("loading {0} unit \"{1}\"", FormatName(format), adUnitId));
}

bool DesktopAdNetwork::IsReady(Format format, const std::string& adUnitId) const {
  // Uses find because the index operator would create a record for a unit that was merely asked
  // about.
  auto it = _units.find({format, adUnitId});
  return it != _units.end() && it->second.loaded;
}

void DesktopAdNetwork::FinishLoad(Format format, const std::string& adUnitId) {
  Unit& unit = _units[{format, adUnitId}];
  unit.loading = false;
  int errorCode = 0;
  // An empty id fails before any number is drawn and so leaves the fill sequence untouched.
  // Otherwise the draw must lie below the fill rate: at a rate of 0.8, a draw of 0.5 loads and one
  // of 0.8 fails. A rate of 0 fails each load.
  if (adUnitId.empty()) {
    errorCode = kInvalidAdUnitCode;
  } else if (std::uniform_real_distribution<float>(0, 1)(_fill) >= _settings.fillRate) {
    errorCode = _settings.errorCode;
  }
  if (errorCode == 0) {
    unit.loaded = true;
    if (_verbose) Log(fmt::format("{0} unit \"{1}\" loaded", FormatName(format), adUnitId));
    Notify([this, format, adUnitId] {
      if (format == Format::RewardedVideo) {
        Rewarded.OnAdLoadedEvent.Raise(adUnitId);
      } else {
        Interstitial.OnAdLoadedEvent.Raise(adUnitId);
      }
    });
    return;
  }
  Log(fmt::format("{0} unit \"{1}\" failed to load, code {2}{3}", FormatName(format), adUnitId, errorCode,
                  adUnitId.empty() ? " (no ad unit id configured)" : ""));
  Notify([this, format, adUnitId, errorCode] {
    if (format == Format::RewardedVideo) {
      Rewarded.OnAdLoadFailedEvent.Raise(adUnitId, errorCode);
    } else {
      Interstitial.OnAdLoadFailedEvent.Raise(adUnitId, errorCode);
    }
  });
}

void DesktopAdNetwork::Show(Format format, const std::string& adUnitId) {
  EnsureHost();
  int errorCode = 0;
  // An ad on screen is tested first, so a ready unit is refused with the already-showing code and
  // keeps its load for later.
  if (_showing) {
    errorCode = kAdAlreadyShowingCode;
  } else if (!IsReady(format, adUnitId)) {
    errorCode = kAdNotReadyCode;
  }
  if (errorCode != 0) {
    Log(fmt::format("cannot show {0} unit \"{1}\", code {2}", FormatName(format), adUnitId, errorCode));
    Notify([this, format, adUnitId, errorCode] {
      if (format == Format::RewardedVideo) {
        Rewarded.OnAdDisplayFailedEvent.Raise(adUnitId, errorCode);
      } else {
        Interstitial.OnAdDisplayFailedEvent.Raise(adUnitId, errorCode);
      }
    });
    return;
  }
  // One load pays for one show. Clearing the flag here also lets the next Load for this unit start
  // while the ad is still on screen.
  _units[{format, adUnitId}].loaded = false;
  _showing = Showing{format, adUnitId, 0};
  Log(format == Format::RewardedVideo
          ? fmt::format("showing rewarded unit \"{0}\" for {1} s", adUnitId, _settings.videoSeconds)
          : fmt::format("showing interstitial unit \"{0}\"", adUnitId));
  // Without a screen the show still counts: Tick advances its time and Close can end it.
  if (DesktopAdScreen* view = screen()) {
    if (engine::GameObject* host = _host.Get()) host->transform().SetAsLastSibling();
    view->Open(format, _settings.videoSeconds);
    view->SetElapsed(0, closable());
  }
  // Only rewarded units announce a successful display; an interstitial reports nothing until it is
  // hidden.
  if (format == Format::RewardedVideo) {
    Notify([this, adUnitId] { Rewarded.OnAdDisplayedEvent.Raise(adUnitId); });
  }
}

// An interstitial may be closed at once, a rewarded video after its full length, or from
// kSkipAfterSeconds on when the settings allow skipping. Close applies the same test, so a close
// request that comes too early is ignored.
bool DesktopAdNetwork::closable() const {
  if (!_showing) return false;
  if (_showing->format == Format::Interstitial) return true;
  if (_showing->elapsed >= _settings.videoSeconds) return true;
  return _settings.skippable && _showing->elapsed >= DesktopAdNetworkSettings::kSkipAfterSeconds;
}

void DesktopAdNetwork::Close() {
  if (!closable()) return;
  // Copied because the reset destroys the record, and the unit id and elapsed time are still
  // needed below. Once it is reset, a second Close finds nothing closable and returns.
  const Showing shown = *_showing;
  _showing.reset();
  if (DesktopAdScreen* view = screen()) view->Close();
  if (shown.format == Format::Interstitial) {
    Log(fmt::format("interstitial unit \"{0}\" closed", shown.adUnitId));
    Notify([this, unit = shown.adUnitId] { Interstitial.OnAdHiddenEvent.Raise(unit); });
    return;
  }
  // Being closable is not enough for the reward: with a 30 s video, closing at 30.2 s earns it,
  // while a permitted skip at 29 s does not.
  const bool finished = shown.elapsed >= _settings.videoSeconds;
  Log(fmt::format("rewarded unit \"{0}\" closed after {1:.1f} s{2}", shown.adUnitId, shown.elapsed,
                  finished ? ", reward earned" : ", skipped without reward"));
  if (finished) {
    // Queued ahead of the hidden notice, so a subscriber knows whether the reward was earned by
    // the time it hears that the ad is gone.
    Notify([this, unit = shown.adUnitId] {
      Rewarded.OnAdReceivedRewardEvent.Raise(unit, AdNetworkReward{kRewardLabel, 1});
    });
  }
  Notify([this, unit = shown.adUnitId] { Rewarded.OnAdHiddenEvent.Raise(unit); });
}

void DesktopAdNetwork::Click() {
  if (!_showing) return;
  Log(fmt::format("{0} ad clicked", FormatName(_showing->format)));
  if (_showing->format == Format::RewardedVideo) {
    // The id is copied into the notice, since the ad may be closed before the notice is delivered.
    Notify([this, unit = _showing->adUnitId] { Rewarded.OnAdClickedEvent.Raise(unit); });
  }
}

void DesktopAdNetwork::CreateBanner(const std::string& adUnitId, AdNetworkBannerPosition position) {
  EnsureHost();
  // There is one banner slot: creating another banner replaces the id, and Show or Hide calls with
  // the old id no longer act on it.
  _bannerUnitId = adUnitId;
  _bannerCreated = true;
  if (position != AdNetworkBannerPosition::BottomCenter) Log("banners show at the bottom centre only");
}

void DesktopAdNetwork::SetBannerBackgroundColor(const std::string& /*adUnitId*/, engine::Color /*color*/) {}

void DesktopAdNetwork::SetBannerExtraParameter(const std::string& /*adUnitId*/, const std::string& key,
                                               const std::string& value) {
  if (_verbose) Log(fmt::format("banner parameter {0} = {1}", key, value));
}

void DesktopAdNetwork::ShowBanner(const std::string& adUnitId) {
  if (!_bannerCreated || adUnitId != _bannerUnitId || adUnitId.empty()) {
    Log(fmt::format("no banner \"{0}\" to show", adUnitId));
    return;
  }
  _bannerShown = true;
  if (DesktopAdScreen* view = screen()) view->ShowBanner(true);
}

void DesktopAdNetwork::HideBanner(const std::string& adUnitId) {
  if (adUnitId != _bannerUnitId) return;
  _bannerShown = false;
  if (DesktopAdScreen* view = screen()) view->ShowBanner(false);
}

void DesktopAdNetwork::Tick(float deltaSeconds) {
  // A negative delta counts as zero, so timers do not run backwards; a load with no time left
  // still finishes on such a tick.
  const float step = std::max(0.0f, deltaSeconds);
  for (auto& [key, unit] : _units) {
    if (!unit.loading) continue;
    unit.loadRemaining -= step;
    // FinishLoad touches a record that already exists and only queues its event, so no handler can
    // call Load and change _units during this loop.
    if (unit.loadRemaining <= 0) FinishLoad(key.first, key.second);
  }
  if (_showing) {
    _showing->elapsed += step;
    // Closability is worked out again after the time has advanced, so the screen learns of it in
    // the same tick the limit is reached.
    if (DesktopAdScreen* view = screen()) view->SetElapsed(_showing->elapsed, closable());
  }
  // Only what was queued before this point: a notification's handlers may queue more,
  // which the next tick delivers.
  std::deque<std::function<void()>> due;
  // Taken after the timers have run, so a load that finished above is reported in this same tick.
  due.swap(_queue);
  for (auto& notification : due) notification();
}
