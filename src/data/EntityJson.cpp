#include "data/EntityJson.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"

namespace zub::data {

std::string EntityJson::Write(const Value::Array& rows) { return Value(rows).ToJson().dump(); }

Value::Array EntityJson::ParseArray(const std::string& text) {
  // The reader's limits: a text nested past them would run the conversion below out of stack.
  nlohmann::json json;
  try {
    json = engine::JsonReader::Parse(text);
  } catch (const engine::JsonReadError& e) {
    throw ConversionError(std::string("the stored text is not JSON: ") + e.what());
  }
  if (!json.is_array())
    throw ConversionError("the stored text is a JSON " + std::string(json.type_name()) + ", not an array");
  Value parsed = Value::FromJson(json);
  return parsed.AsArray();
}

}  // namespace zub::data
