#pragma once
// A text that translates itself: it shows the message of `MessageCode` in the current
// locale when it starts and again on every Setting_LocaleChanged, also while it is
// inactive. The message goes to the nearest text component on this object or above it.
//
// Without a running application context (the art gallery, a bare test scene) the text
// keeps what it shows unless it was given an accessor.

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "i18n/StaticMessageSource.h"
#include "zub/IEventDispatcher.h"

class MessageSourceAccessor;

class I18nedText : public engine::Component {
 public:
  using Args = StaticMessageSource::MessageArgs;

  void Start() override;
  void OnDestroy() override;

  void SetMessage(std::string code, std::optional<Args> args = std::nullopt);
  void SetParams(Args args);
  void Refresh();
  // The text it would show now; empty without a code or an accessor.
  std::optional<std::string> Message() const;

  std::string MessageCode;
  std::optional<Args> MessageArgs;
  bool hasMessageArgs = false;
  std::shared_ptr<MessageSourceAccessor> messageSourceAccessor;
  std::shared_ptr<zub::IEventDispatcher> eventDispatcher;

 private:
  std::optional<zub::ListenerId> _listener;
};
