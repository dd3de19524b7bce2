#pragma once
// The key of an event: a value of any enumeration (AppEventType, AdsEventType, ...) or a
// text ("BgAudio"). Values of different enumerations never compare equal, even with the
// same number, and an enumeration value never equals a text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace zub {

class EventKey {
 public:
  EventKey() = default;

  template <class E>
  requires std::is_enum_v<E> EventKey(
      E value)  // NOLINT(google-explicit-constructor): keys are written as plain enum values
      : _type(typeid(E)), _value(static_cast<std::int64_t>(value)) {}

  EventKey(std::string text) : _text(std::move(text)) {}  // NOLINT(google-explicit-constructor)
  EventKey(std::string_view text) : _text(text) {}        // NOLINT(google-explicit-constructor)
  EventKey(const char* text) : _text(text) {}             // NOLINT(google-explicit-constructor)

  bool IsText() const { return _type == typeid(void); }
  bool IsEnum() const { return !IsText(); }

  template <class E>
  bool Is() const {
    return _type == typeid(E);
  }

  // The enumeration value; throws std::logic_error when the key holds another type.
  template <class E>
  E As() const {
    if (!Is<E>()) throw std::logic_error("EventKey " + Name() + " is not of the requested enumeration");
    return static_cast<E>(_value);
  }

  // The enumeration's type; typeid(void) for a text key.
  std::type_index EnumType() const { return _type; }
  std::int64_t Value() const { return _value; }
  const std::string& Text() const { return _text; }

  // The member name through the namer registered for the enumeration, else the number;
  // the text itself for a text key.
  std::string Name() const;

  bool operator==(const EventKey& other) const {
    return _type == other._type && _value == other._value && _text == other._text;
  }

  std::size_t Hash() const;

  // Names are looked up when a key is logged or traced; register once at start-up.
  template <class E>
  requires std::is_enum_v<E>
  static void RegisterEnumNamer(std::function<std::string(int)> namer) { RegisterNamer(typeid(E), std::move(namer)); }

 private:
  static void RegisterNamer(std::type_index type, std::function<std::string(int)> namer);

  std::type_index _type{typeid(void)};
  std::int64_t _value = 0;
  std::string _text;
};

}  // namespace zub

template <>
struct std::hash<zub::EventKey> {
  std::size_t operator()(const zub::EventKey& key) const noexcept { return key.Hash(); }
};
