/*
 * Turns a message code into text and writes it to the closest Text component. Start fills in the
 * accessor and dispatcher that were not supplied, subscribes to locale changes and refreshes.
 * SetMessage and SetParams replace the inputs and refresh at once.
 */
#include "i18n/I18nedText.h"

#include "core/AppEventType.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "i18n/MessageSourceAccessor.h"
#include "i18n/TextUtils.h"
#include "zub/Context.h"

void I18nedText::Start() {
  if (zub::Context* root = zub::Context::Root()) {
    auto& binder = root->GetInjectionBinder();
    if (!messageSourceAccessor) messageSourceAccessor = binder.TryGetInstance<MessageSourceAccessor>();
    if (!eventDispatcher) eventDispatcher = root->GetContextDispatcher();
  }
  // The stored listener id keeps a repeated Start from subscribing twice.
  if (eventDispatcher && !_listener) {
    _listener = eventDispatcher->AddListener(AppEventType::Setting_LocaleChanged, [this] { Refresh(); });
  }
  Refresh();
}

// The dispatcher outlives the texts; a destroyed text must not be called back.
void I18nedText::OnDestroy() {
  if (eventDispatcher && _listener) eventDispatcher->RemoveListener(AppEventType::Setting_LocaleChanged, *_listener);
  _listener.reset();
}

void I18nedText::SetMessage(std::string code, std::optional<I18nedText::Args> args) {
  MessageCode = std::move(code);
  MessageArgs = std::move(args);
  Refresh();
}

void I18nedText::SetParams(I18nedText::Args args) {
  MessageArgs = std::move(args);
  Refresh();
}

std::optional<std::string> I18nedText::Message() const {
  if (!TextUtils::HasText(MessageCode) || !messageSourceAccessor) return std::nullopt;
  I18nedText::Args args;
  if (MessageArgs) {
    // Explicit arguments win over the flag; the flag alone supplies a single space as the only
    // argument.
    args = *MessageArgs;
  } else if (hasMessageArgs) {
    args.emplace_back(std::string(" "));
  }
  return messageSourceAccessor->GetMessage(MessageCode, args);
}

void I18nedText::Refresh() {
  std::optional<std::string> message = Message();
  if (!message) return;
  // The search begins at this object and climbs, stopping at the first Text, so ones further up
  // stay unchanged.
  for (engine::Transform* t = &transform(); t; t = t->parent()) {
    if (auto* text = t->gameObject().GetComponent<engine::Text>()) {
      text->SetText(*message);
      return;
    }
  }
}
