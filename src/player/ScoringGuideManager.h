#pragma once
// The rating prompt's rules. Every advertisement shown counts; once the count reaches the
// configured number the prompt is due, and the next game-over screen asks for a rating.
// "Later" starts the count again; a rating ends the prompt for good.
//
// Count and state live in the preference store (ScoringGuideLocalStorage), so they carry
// over between runs. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/ScoringGuideLocalStorage.h"

class IEnvironment;

namespace zub {
class Injector;
}

class ScoringGuideManager {
 public:
  static constexpr int32_t Idle = 0;
  static constexpr int32_t Complete = 1;
  static constexpr int32_t Finished = 2;

  static constexpr const char* kLinkUrlProperty = "scoring.link-url";
  static constexpr const char* kLinkEmailProperty = "scoring.link-email";
  static constexpr const char* kRequireNumberProperty = "scoring.require-number";

  void Inject(zub::Injector& in);
  void PostConstruct() { Initialize(); }
  // Reads the store page, the support address and the threshold from the environment.
  void Initialize();

  // Called for every advertisement shown.
  void onRedGiftOpened();
  // True exactly while the prompt is due.
  bool onRequestReady() const;
  void onRequestLater();
  // More than four stars open the store page; fewer open a mail to the support address.
  void onRequestRateUs(int32_t score);

  // "mailto:" with the address percent-encoded, so that an address can never add header
  // fields of its own.
  static std::string MailUri(const std::string& address, const std::string& subject);

  int32_t requireNumber() const { return _requireNumber; }
  const std::optional<std::string>& linkUrl() const { return _linkUrl; }
  const std::optional<std::string>& linkEmail() const { return _linkEmail; }
  int32_t stateCode() const { return _localStorage.stateCode(); }
  int32_t currentNumber() const { return _localStorage.currentNumber(); }

  std::shared_ptr<IEnvironment> environment;

 private:
  std::optional<std::string> _linkUrl;
  std::optional<std::string> _linkEmail;
  int32_t _requireNumber = 4;
  ScoringGuideLocalStorage _localStorage;
};
