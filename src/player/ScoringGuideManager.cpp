/*
 * Counts openings in the stored counter and moves the stored state from Idle to Complete at the
 * threshold, then to Finished on a rating or back to Idle on a delay. Initialize supplies the
 * threshold and the two link targets, so it must run before a rating can open anything.
 */
#include "player/ScoringGuideManager.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"
#include "env/IEnvironment.h"
#include "util/ConversionError.h"
#include "zub/InjectionBinder.h"

namespace {

// Plain range checks keep the result independent of the C locale. The at sign stays literal so
// that an address keeps its shape.
bool IsUriSafe(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '@':
    case '+':
      return true;
    default:
      return false;
  }
}

std::string PercentEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (IsUriSafe(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      // Works byte by byte, with two digits each: a space becomes %20, a line feed %0A and a
      // question mark %3F. A multi-byte character yields several such groups.
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

}  // namespace

void ScoringGuideManager::Inject(zub::Injector& in) { environment = in.Get<IEnvironment>(); }

void ScoringGuideManager::Initialize() {
  if (!environment) {
    engine::Log::Error("[ScoreGuide] no environment to read the rating settings from");
    return;
  }
  _linkUrl = environment->GetProperty(kLinkUrlProperty);
  _linkEmail = environment->GetProperty(kLinkEmailProperty);
  try {
    // When the conversion throws, the assignment never happens and the earlier threshold stays.
    _requireNumber = environment->GetProperty<int32_t>(kRequireNumberProperty);
  } catch (const zub::ConversionError& error) {
    // A mistyped threshold must not stop the start-up; the prompt keeps its usual pace.
    engine::Log::Error(fmt::format("[ScoreGuide] {} is not a whole number ({}); keeping {}", kRequireNumberProperty,
                                   error.what(), _requireNumber));
  }
}

void ScoringGuideManager::onRedGiftOpened() {
  const int32_t number = _localStorage.currentNumber() + 1;
  _localStorage.currentNumber(number);
  engine::Log::Info(fmt::format("[ScoreGuide] current number: {}", number));
  // The count goes on after a rating, but this return keeps Finished from being overwritten.
  // Before that, with a threshold of 4, the fourth opening sets Complete.
  if (_localStorage.stateCode() == Finished) return;
  if (number >= _requireNumber) _localStorage.stateCode(Complete);
}

bool ScoringGuideManager::onRequestReady() const { return _localStorage.stateCode() == Complete; }

void ScoringGuideManager::onRequestLater() {
  _localStorage.stateCode(Idle);
  _localStorage.currentNumber(0);
}

void ScoringGuideManager::onRequestRateUs(int32_t score) {
  // Stored before the links are checked, so the prompt ends even when there is nothing to open.
  _localStorage.stateCode(Finished);
  if (score > 4) {
    if (!_linkUrl || _linkUrl->empty()) {
      engine::Log::Warning(fmt::format("[ScoreGuide] no store page configured ({})", kLinkUrlProperty));
      return;
    }
    engine::UrlOpener::Open(*_linkUrl);
    return;
  }
  if (!_linkEmail || _linkEmail->empty()) {
    engine::Log::Warning(fmt::format("[ScoreGuide] no support address configured ({})", kLinkEmailProperty));
    return;
  }
  engine::UrlOpener::Open(MailUri(*_linkEmail, ""));
}

std::string ScoringGuideManager::MailUri(const std::string& address, const std::string& subject) {
  return fmt::format("mailto:{}?subject={}", PercentEncode(address), PercentEncode(subject));
}
