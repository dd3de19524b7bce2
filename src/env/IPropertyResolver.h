#pragma once
// Reads configuration properties by key. A key that no source holds reads as nullopt
// (text) or as the type's default (typed lookup); a text that does not convert to the
// requested number type raises zub::ConversionError at the caller.

#include <optional>
#include <string>

#include "util/ConvertUtils.h"
#include "util/Value.h"
#include "util/ValueTraits.h"

class IPropertyResolver {
 public:
  virtual ~IPropertyResolver() = default;

  virtual std::optional<std::string> GetProperty(const std::string& key) const = 0;

  std::optional<std::string> operator[](const std::string& key) const { return GetProperty(key); }

  // By ConvertUtils' rules: "42 " as int32_t gives 42, "4.2" raises, a missing key gives 0.
  template <zub::ValueConvertible T>
  T GetProperty(const std::string& key) const {
    std::optional<std::string> text = GetProperty(key);
    if (!text) return T{};
    return ConvertUtils::ConvertTo<T>(zub::Value(*text));
  }
};
