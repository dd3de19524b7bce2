#pragma once
// Records that may keep the JSON row they came from and answer questions about members
// that have no field of their own.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "util/ConvertUtils.h"

class JsonDataSourceSupport {
 public:
  virtual ~JsonDataSourceSupport() = default;

  void SetSourceJsonData(std::shared_ptr<const nlohmann::json> row) { _sourceJsonData = std::move(row); }
  const std::shared_ptr<const nlohmann::json>& GetSourceJsonData() const { return _sourceJsonData; }

  bool HasSource(const std::string& name) const;
  // The member's text; nullopt without a row, without the member or for a JSON null.
  std::optional<std::string> GetSourceValue(const std::string& name) const;

  // 32-bit integers: the text's integer or 0; other types ConvertToOrDefault of the text.
  template <zub::ValueConvertible T>
  T GetSourceValue(const std::string& name) const {
    std::optional<std::string> text = GetSourceValue(name);
    if (!text) return T{};
    if constexpr (std::is_same_v<T, int32_t>) {
      return ConvertUtils::ParseInt32(*text).value_or(0);
    } else {
      return ConvertUtils::ConvertToOrDefault<T>(zub::Value(*text));
    }
  }

  template <zub::ValueConvertible T>
  bool TryGetSourceValue(const std::string& name, T& value) const {
    std::optional<std::string> text = GetSourceValue(name);
    return ConvertUtils::TryConvertTo<T>(text ? zub::Value(*text) : zub::Value(), value);
  }

 protected:
  JsonDataSourceSupport() = default;

 private:
  std::shared_ptr<const nlohmann::json> _sourceJsonData;
};
