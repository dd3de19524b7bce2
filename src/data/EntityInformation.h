#pragma once
// The entity information of a described record type (util/Describe.h).
//
// The id property is the first described field whose key is kIdKey ("Id"); a type without
// one can still be described and stored nowhere: every operation that needs an id raises
// ZubDataException naming the type. The key space is the type's static kKeySpace, when it
// declares one:
//
//   struct MissionRecord {
//     static constexpr const char* kKeySpace = "MissionRecords";
//     int32_t id = 0;
//     static const zub::Fields<MissionRecord>& Describe();  // Field("id", &MissionRecord::id, {}, kIdKey)
//   };

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "data/IEntityInformation.h"
#include "data/ZubDataException.h"
#include "util/ConvertUtils.h"
#include "util/Describe.h"

namespace zub::data {

// The key that marks a record's id field in its description.
inline constexpr const char* kIdKey = "Id";

template <class T>
concept HasKeySpace = requires {
  { T::kKeySpace } -> std::convertible_to<std::string_view>;
};

template <class T>
std::optional<std::string> KeySpaceOf() {
  if constexpr (HasKeySpace<T>) {
    return std::string(std::string_view(T::kKeySpace));
  } else {
    return std::nullopt;
  }
}

// The id types the templates can key records by: whole numbers and texts. Other
// convertible types work for lookups but cannot tell a new record (IsNew raises).
template <class ID>
concept EntityId = ValueConvertible<ID> && std::totally_ordered<ID>;

template <Described T, EntityId ID>
class EntityInformation : public IEntityInformation<T, ID> {
 public:
  static std::shared_ptr<EntityInformation> From() {
    auto info = std::shared_ptr<EntityInformation>(new EntityInformation());
    for (const auto& field : Describe<T>()) {
      if (field.Key() == kIdKey) {
        info->_idProperty = &field;
        info->_idType = field.Type();
        break;
      }
    }
    info->_keySpace = KeySpaceOf<T>();
    return info;
  }

  const std::type_info& GetDomainType() const override { return typeid(T); }

  bool IsNew(const T& entity) const override {
    std::optional<ID> id = GetId(entity);
    if constexpr (std::is_same_v<ID, int32_t> || std::is_same_v<ID, int64_t>) {
      return !id || *id == 0;
    } else if constexpr (std::is_same_v<ID, std::string>) {
      return !id;
    } else {
      throw std::invalid_argument("Unsupported primitive id type " + std::string(TypeIdName(_idType)) + "!");
    }
  }

  std::optional<ID> GetId(const T& entity) const override {
    Value raw = Accessor().Get(entity);
    if (raw.IsNull()) return std::nullopt;
    try {
      ID id = ConvertUtils::ConvertTo<ID>(raw);
      if constexpr (std::is_same_v<ID, std::string>) {
        if (id.empty()) return std::nullopt;
      }
      return id;
    } catch (const std::exception& e) {
      throw ZubDataException(Describe<T>().TypeName() + "." + Accessor().Name() + " is not a valid id", e);
    }
  }

  ID GetRequiredId(const T& entity) const override {
    std::optional<ID> id = GetId(entity);
    if (!id) {
      throw std::invalid_argument("Could not obtain required identifier from entity " +
                                  ObjectUtils::NullSafeToString(entity) + "!");
    }
    return *id;
  }

  TypeId GetIdType() const override {
    Accessor();
    return _idType;
  }

  const std::optional<std::string>& GetKeySpace() const override { return _keySpace; }

  bool HasIdProperty() const { return _idProperty != nullptr; }

 private:
  EntityInformation() = default;

  const FieldInfo<T>& Accessor() const {
    if (_idProperty == nullptr) {
      throw ZubDataException(Describe<T>().TypeName() +
                             " has no id property: none of its described fields has the key \"" + kIdKey + "\"");
    }
    return *_idProperty;
  }

  const FieldInfo<T>* _idProperty = nullptr;
  TypeId _idType = TypeId::Other;
  std::optional<std::string> _keySpace;
};

}  // namespace zub::data
