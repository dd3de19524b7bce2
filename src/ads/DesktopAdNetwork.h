#pragma once
// The ad network of the desktop build, behind AdNetworkSdk: it behaves the way the
// provider expects a real network to. Loads take settings().loadSeconds of game time and
// fill at settings().fillRate (failing with settings().errorCode otherwise, or with
// kInvalidAdUnitCode for an empty unit id); a shown ad is the full-screen house ad of
// DesktopAdScreen; the banner is a strip at the bottom centre.
//
// A rewarded video runs settings().videoSeconds; its close button appears when it ends (a
// skippable one after kSkipAfterSeconds, closing without a reward). Closing a finished
// video reports the reward, then the dismissal. An interstitial can be closed at once.
//
// Notifications are queued and raised from Tick on the main loop, in the order they
// arose, never from inside the call that caused them. In play mode the network runs its
// own scene object, which ticks it every frame; without one a caller ticks it.
//
// Fill decisions come from the network's own generator with a fixed seed, so a run is
// repeatable and the game's random numbers are not touched.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "ads/AdNetworkSdk.h"
#include "ads/DesktopAdNetworkSettings.h"
#include "ads/DesktopAdScreen.h"
#include "engine/scene/Handle.h"

class DesktopAdNetwork final : public AdNetworkSdk, public std::enable_shared_from_this<DesktopAdNetwork> {
 public:
  static constexpr const char* kObjectName = "[DesktopAdNetwork]";
  static constexpr int kInvalidAdUnitCode = -5603;
  static constexpr int kAdNotReadyCode = -24;
  static constexpr int kAdAlreadyShowingCode = -23;
  static constexpr const char* kRewardLabel = "revive";

  explicit DesktopAdNetwork(DesktopAdNetworkSettings settings = {});
  ~DesktopAdNetwork() override;

  void SetSdkKey(const std::string& sdkKey) override;
  void InitializeSdk() override;
  void SetVerboseLogging(bool enabled) override { _verbose = enabled; }

  void LoadRewardedAd(const std::string& adUnitId) override { Load(Format::RewardedVideo, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) override { return IsReady(Format::RewardedVideo, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) override { Show(Format::RewardedVideo, adUnitId); }

  void LoadInterstitial(const std::string& adUnitId) override { Load(Format::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) override { return IsReady(Format::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId) override { Show(Format::Interstitial, adUnitId); }

  void CreateBanner(const std::string& adUnitId, AdNetworkBannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
  void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // One step of the network: loads and the ad on screen advance, then the notifications
  // queued so far are raised.
  void Tick(float deltaSeconds);

  // What the ad's close button does; ignored while the close button is not offered.
  void Close();
  // What a tap on the ad does.
  void Click();

  const DesktopAdNetworkSettings& settings() const { return _settings; }
  bool initialized() const { return _initialized; }
  bool isShowing() const { return _showing.has_value(); }
  bool closable() const;
  bool bannerShown() const { return _bannerShown; }
  // Null outside play mode.
  DesktopAdScreen* screen() const;

 private:
  using Format = DesktopAdScreen::Format;
  struct Unit {
    bool loading = false;
    float loadRemaining = 0;
    bool loaded = false;
  };
  struct Showing {
    Format format;
    std::string adUnitId;
    float elapsed = 0;
  };

  void Load(Format format, const std::string& adUnitId);
  bool IsReady(Format format, const std::string& adUnitId) const;
  void Show(Format format, const std::string& adUnitId);
  void FinishLoad(Format format, const std::string& adUnitId);
  void Notify(std::function<void()> notification) { _queue.push_back(std::move(notification)); }
  void EnsureHost();
  void Log(const std::string& msg) const;

  DesktopAdNetworkSettings _settings;
  std::mt19937 _fill;
  bool _verbose = false;
  bool _initialized = false;
  bool _initializedPending = false;
  std::map<std::pair<Format, std::string>, Unit> _units;
  std::optional<Showing> _showing;
  std::deque<std::function<void()>> _queue;
  std::string _bannerUnitId;
  bool _bannerCreated = false;
  bool _bannerShown = false;
  engine::ObjectHandle _host;
  engine::Ref<DesktopAdScreen> _screen;
};
