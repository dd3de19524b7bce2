#include "data/EntityJson.h"

#include <nlohmann/json.hpp>

namespace zub::data {

std::string EntityJson::Write(const Value::Array& rows) { return Value(rows).ToJson().dump(); }

Value::Array EntityJson::ParseArray(const std::string& text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw ConversionError("the stored text is not JSON");
  if (!json.is_array())
    throw ConversionError("the stored text is a JSON " + std::string(json.type_name()) + ", not an array");
  Value parsed = Value::FromJson(json);
  return parsed.AsArray();
}

}  // namespace zub::data
