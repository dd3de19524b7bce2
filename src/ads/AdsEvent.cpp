/*
 * Builds the field table through which an AdsEvent is described. Members that a plain zub::Field
 * can handle are listed by member pointer, while three helper functions supply hand-made entries
 * with their own read, write and text functions. In those three the write function ignores its
 * input and returns false.
 */
#include "ads/AdsEvent.h"

#include "util/ObjectUtils.h"

namespace {

// The request's source may be absent, and the callback info is opaque: neither fits a plain
// Field, so both are described by hand. Neither is settable from outside.
zub::FieldInfo<AdsEvent> EventSourceField() {
  return zub::FieldInfo<AdsEvent>(
      "EventSource", zub::TypeId::Int32, true, std::nullopt, {},
      [](const AdsEvent& event) {
        // An absent source reads as an empty Value, which keeps it apart from a source whose
        // number is 0.
        return event.EventSource ? zub::Value(static_cast<int32_t>(*event.EventSource)) : zub::Value();
      },
      [](AdsEvent&, const zub::Value&) { return false; },
      [](const AdsEvent& event) { return zub::ObjectUtils::NullSafeToString(event.EventSource); });
}

zub::FieldInfo<AdsEvent> AdCallbackInfoField() {
  return zub::FieldInfo<AdsEvent>(
      "AdCallbackInfo", zub::TypeId::Other, false, std::nullopt, {}, [](const AdsEvent&) { return zub::Value(); },
      [](AdsEvent&, const zub::Value&) { return false; },
      [](const AdsEvent& event) {
        // The type name's spelling depends on the compiler, so this text suits logs but not
        // comparisons. An empty std::any gives the shared null text instead.
        return event.AdCallbackInfo.has_value() ? std::string("<") + event.AdCallbackInfo.type().name() + ">"
                                                : std::string(zub::ObjectUtils::NullString);
      });
}

// The flag is a private member, so this free function cannot form a pointer to it and reads it
// through the public accessor.
zub::FieldInfo<AdsEvent> IsInterstitialImageField() {
  return zub::FieldInfo<AdsEvent>(
      "IsInterstitialImage", zub::TypeId::Bool, false, std::nullopt, {},
      [](const AdsEvent& event) { return zub::Value(event.IsInterstitialImage()); },
      [](AdsEvent&, const zub::Value&) { return false; },
      [](const AdsEvent& event) { return zub::ObjectUtils::NullSafeToString(event.IsInterstitialImage()); });
}

}  // namespace

const zub::Fields<AdsEvent>& AdsEvent::Describe() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const zub::Fields<AdsEvent> fields{
      zub::Field("ShowType", &AdsEvent::ShowType),
      zub::Field("ActionType", &AdsEvent::ActionType),
      EventSourceField(),
      AdCallbackInfoField(),
      IsInterstitialImageField(),
  };
  return fields;
}
