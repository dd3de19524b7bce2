#include "env/PropertyResourceParser.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "env/EnvironmentLoadError.h"
#include "util/Value.h"

namespace {

using Json = nlohmann::ordered_json;

// nlohmann quotes the text it read up to the fault ("last read: '...'"); that may be a piece
// of a credential, and the secrets are not registered yet when parsing fails.
std::string WithoutReadText(std::string message) {
  const size_t prefixEnd = message.find("] ");
  if (message.rfind("[json.exception.", 0) == 0 && prefixEnd != std::string::npos) message.erase(0, prefixEnd + 2);
  const size_t lastRead = message.find("; last read: ");
  if (lastRead != std::string::npos) {
    const size_t expected = message.rfind("; expected ");
    std::string tail = expected != std::string::npos && expected > lastRead ? message.substr(expected) : "";
    message = message.substr(0, lastRead) + tail;
  }
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return message;
}

Json ParseJson(std::string_view text, const std::string& location) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw EnvironmentLoadError(
        fmt::format("{}: not valid JSON at byte {}: {}", location, e.byte, WithoutReadText(e.what())));
  } catch (const Json::out_of_range&) {
    // A number beyond double range ("1e999") is not a syntax error to nlohmann, but it is to us.
    throw EnvironmentLoadError(fmt::format("{}: not valid JSON: a number is out of range", location));
  }
}

std::string ScalarText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return zub::FormatDouble(value.get<double>());
}

PropertyMap ReadProperties(const Json& section, const std::string& location, const std::string& what) {
  PropertyMap properties;
  for (const auto& [key, value] : section.items()) {
    if (value.is_null()) {
      engine::Log::Warning(fmt::format("[Env] {}: {} key \"{}\" is null and stays undefined", location, what, key));
      continue;
    }
    if (value.is_structured()) {
      throw EnvironmentLoadError(fmt::format("{}: {} key \"{}\" must be a string, number or boolean, found {}",
                                             location, what, key, value.type_name()));
    }
    properties.emplace_back(key, ScalarText(value));
  }
  return properties;
}

}  // namespace

PropertyResourceParser::ProfileMaps PropertyResourceParser::ParseCombined(std::string_view text,
                                                                          const std::string& location) {
  const Json root = ParseJson(text, location);
  if (!root.is_object()) {
    throw EnvironmentLoadError(fmt::format("{}: the top level must be a JSON object of profile sections, found {}",
                                           location, root.type_name()));
  }
  ProfileMaps profiles;
  for (const auto& [name, section] : root.items()) {
    if (!section.is_object()) {
      throw EnvironmentLoadError(fmt::format("{}: profile \"{}\" must be a JSON object of properties, found {}",
                                             location, name, section.type_name()));
    }
    profiles.emplace_back(name, ReadProperties(section, location, fmt::format("profile \"{}\"", name)));
  }
  return profiles;
}

PropertyMap PropertyResourceParser::ParseProfile(std::string_view text, const std::string& location) {
  const Json root = ParseJson(text, location);
  if (!root.is_object()) {
    throw EnvironmentLoadError(
        fmt::format("{}: the top level must be a JSON object of properties, found {}", location, root.type_name()));
  }
  return ReadProperties(root, location, "property");
}
