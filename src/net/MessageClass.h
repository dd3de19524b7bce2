#pragma once
// A message class as the messaging layer handles it: its identity, its name for logs, and
// how its objects become the "data" JSON of an envelope and come back from it.
//
// MessageClass::Of<T>() works for described records (zub::Describe: each field is a member
// of a JSON object, by name), for nlohmann::json itself (raw data) and for any type that
// nlohmann's own conversions handle. Of<void>() is "no class": mappings ignore it.

#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>

#include "util/ConversionError.h"
#include "util/Describe.h"
#include "util/TypeName.h"
#include "util/Value.h"

class MessageClass {
 public:
  using Writer = std::function<nlohmann::json(const std::any&)>;
  using Reader = std::function<std::any(const nlohmann::json&)>;

  MessageClass() = default;
  MessageClass(std::type_index type, std::string name, Writer write, Reader read)
      : _type(type), _name(std::move(name)), _write(std::move(write)), _read(std::move(read)) {}

  template <class T>
  static MessageClass Of();

  explicit operator bool() const { return _type != typeid(void); }
  std::type_index type() const { return _type; }
  const std::string& name() const { return _name; }

  // `object` must hold this class. Throws what the conversion throws.
  nlohmann::json Write(const std::any& object) const { return _write(object); }
  // Throws zub::ConversionError when `data` does not fit the class.
  std::any Read(const nlohmann::json& data) const { return _read(data); }

  bool operator==(const MessageClass& other) const { return _type == other._type; }

 private:
  std::type_index _type{typeid(void)};
  std::string _name;
  Writer _write;
  Reader _read;
};

template <class T>
MessageClass MessageClass::Of() {
  if constexpr (std::is_void_v<T>) {
    return MessageClass();
  } else {
    MessageClass::Writer write;
    MessageClass::Reader read;
    if constexpr (std::is_same_v<T, nlohmann::json>) {
      write = [](const std::any& object) { return std::any_cast<const nlohmann::json&>(object); };
      read = [](const nlohmann::json& data) { return std::any(data); };
    } else if constexpr (zub::Described<T>) {
      write = [](const std::any& object) {
        const T& record = std::any_cast<const T&>(object);
        nlohmann::json out = nlohmann::json::object();
        for (const auto& field : zub::Describe<T>()) out[field.Name()] = field.Get(record).ToJson();
        return out;
      };
      read = [](const nlohmann::json& data) {
        if (!data.is_object()) throw zub::ConversionError(zub::ShortTypeName<T>() + ": data is not a JSON object");
        T record{};
        for (const auto& field : zub::Describe<T>()) {
          auto member = data.find(field.Name());
          if (member == data.end()) continue;
          if (!field.Set(record, zub::Value::FromJson(*member))) {
            throw zub::ConversionError(zub::ShortTypeName<T>() + " member \"" + field.Name() + "\": cannot read " +
                                       member->dump());
          }
        }
        return std::any(std::move(record));
      };
    } else {
      write = [](const std::any& object) { return nlohmann::json(std::any_cast<const T&>(object)); };
      read = [](const nlohmann::json& data) {
        try {
          return std::any(data.get<T>());
        } catch (const nlohmann::json::exception& e) {
          throw zub::ConversionError(zub::ShortTypeName<T>() + ": " + e.what());
        }
      };
    }
    return MessageClass(typeid(T), zub::ShortTypeName<T>(), std::move(write), std::move(read));
  }
}
