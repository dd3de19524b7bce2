#pragma once
// A JSON-lines record of every dispatch on the context dispatcher, written before the
// dispatch's commands and listeners run:
//   {"frame": 12, "t": 0.400, "key": "AlienLevelSet", "data": 3}
// Keys by name; data as a JSON value when it is a number, a boolean, a text or a pair of
// those, otherwise as its log text; null when the event carries none. Views' local
// dispatchers and the framework's own start event are not traced. Every text and number
// goes through the log's secret mask before it is written, so no credential reaches the file.
//
// Open() may be called before the start scene is built: the application context attaches
// the trace as soon as it has its dispatcher, so the very first event is recorded.
// The trace belongs to the run whose engine is in use on this thread (engine/Engine.h):
// two runs trace into two files.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "util/ObjectUtils.h"
#include "zub/EventDispatcher.h"
#include "zub/EventKey.h"

class EventTrace {
 public:
  // Creates or truncates the file and attaches to the running context, if any. False (and
  // nothing traced) when the file cannot be opened. Opening again closes the earlier file.
  static bool Open(const std::string& path);
  // Flushes and detaches. The file is also flushed every 100 lines and when its engine goes.
  // False when any line could not be written (a full disk): the first failure is reported on
  // stderr at once, tracing stops, and the run should end with a failure.
  static bool Close();
  static bool IsOpen();
  // The failure Close() reports, kept until the next Open().
  static bool Failed();

  // The application context hands over its dispatcher here when it is created.
  static void AttachTo(const std::shared_ptr<zub::EventDispatcher>& dispatcher);

  // How data of type T is written; records and enums of the areas register theirs. Data of
  // an unregistered type is written as its type's name, in angle brackets.
  template <class T>
  static void RegisterDataType() {
    RegisterFormatter(typeid(T), [](const std::any& data) { return ToJson(std::any_cast<const T&>(data)); });
  }

  static std::string DataToJson(const std::any& data);
  static std::string FormatLine(std::int64_t frame, float seconds, const zub::EventKey& key, const std::any& data);

 private:
  template <class T>
  struct IsPair : std::false_type {};
  template <class A, class B>
  struct IsPair<std::pair<A, B>> : std::true_type {};

  template <class T>
  static std::string ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
      return NumberText(std::to_string(value), true);
    } else if constexpr (std::is_floating_point_v<T>) {
      return NumberToJson(value);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
      return value ? Quote(value) : "null";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return Quote(value);
    } else if constexpr (IsPair<T>::value) {
      return "[" + ToJson(value.first) + ", " + ToJson(value.second) + "]";
    } else {
      return Quote(zub::ObjectUtils::NullSafeToString(value));
    }
  }

  static std::string NumberToJson(float value);
  static std::string NumberToJson(double value);
  static std::string NumberToJson(long double value) { return NumberToJson(static_cast<double>(value)); }
  static std::string NumberText(const std::string& text, bool finite);
  static std::string Quote(std::string_view text);
  static void RegisterFormatter(std::type_index type, std::function<std::string(const std::any&)> formatter);
  static void Write(const zub::EventKey& key, const std::any& data);
};
