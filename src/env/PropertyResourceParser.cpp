#include "env/PropertyResourceParser.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/platform/JsonReader.h"
#include "env/EnvironmentLoadError.h"
#include "util/Value.h"

namespace {

using Json = nlohmann::json;

// Names from the file in a message: escaped, so the message stays one line.
std::string Shown(const std::string& name) { return engine::Log::Escape(name); }

// Keys in the order the file lists them; a key listed twice keeps its first place and its
// last value. Looked up by hash, so a resource of many keys reads in linear time.
class OrderedProperties {
 public:
  void Set(const std::string& key, std::optional<std::string> value) {
    auto [it, inserted] = _index.try_emplace(key, _entries.size());
    if (inserted) {
      _entries.emplace_back(key, std::move(value));
    } else {
      _entries[it->second].second = std::move(value);
    }
  }

  // Null values leave their key undefined here, so a lower-precedence source supplies it.
  PropertyMap Take(const std::string& location, const std::string& what) {
    PropertyMap properties;
    properties.reserve(_entries.size());
    for (auto& [key, value] : _entries) {
      if (!value) {
        engine::Log::Warning(
            fmt::format("[Env] {}: {} key \"{}\" is null and stays undefined", location, what, Shown(key)));
        continue;
      }
      properties.emplace_back(std::move(key), std::move(*value));
    }
    return properties;
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _entries;
  std::unordered_map<std::string, size_t> _index;
};

// Reads the resource as the parser walks it, without building a tree: the shape is fixed
// (an object of profiles of scalars, or one object of scalars), so anything deeper is a
// fault the moment it opens, and no text can nest deeper than three levels.
class ResourceReader {
 public:
  ResourceReader(std::string location, bool combined) : _location(std::move(location)), _combined(combined) {}

  PropertyResourceParser::ProfileMaps Profiles() {
    PropertyResourceParser::ProfileMaps profiles;
    profiles.reserve(_profiles.size());
    for (auto& [name, properties] : _profiles) {
      profiles.emplace_back(name, properties.Take(_location, fmt::format("profile \"{}\"", Shown(name))));
    }
    return profiles;
  }
  PropertyMap Properties() {
    return _profiles.empty() ? PropertyMap{} : _profiles[0].second.Take(_location, "property");
  }

  // The parser's callbacks.
  bool null() { return Scalar(std::nullopt, "null"); }
  bool boolean(bool value) { return Scalar(value ? "True" : "False", "boolean"); }
  bool number_integer(Json::number_integer_t value) { return Scalar(std::to_string(value), "number"); }
  bool number_unsigned(Json::number_unsigned_t value) { return Scalar(std::to_string(value), "number"); }
  bool number_float(Json::number_float_t value, const Json::string_t&) {
    return Scalar(zub::FormatDouble(value), "number");
  }
  bool string(Json::string_t& value) { return Scalar(std::move(value), "string"); }
  bool binary(Json::binary_t&) { return Scalar(std::nullopt, "binary"); }
  bool start_object(std::size_t) { return Open("object"); }
  bool start_array(std::size_t) { return Open("array"); }
  bool end_object() {
    --_depth;
    return true;
  }
  bool end_array() {
    --_depth;
    return true;
  }
  bool key(Json::string_t& name) {
    if (_combined && _depth == 1) {
      _profileName = name;
    } else {
      _key = name;
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    if (error.id == 406) {
      // nlohmann's number overflow ("1e999"), an out-of-range error quoting the number.
      Fail(fmt::format("not valid JSON at byte {}: a number is out of range", position));
    }
    Fail(fmt::format("not valid JSON at byte {}: {}", position, engine::JsonReader::CleanMessage(error.what())));
    return false;
  }

 private:
  // Depth of the value being read: 0 the top level, 1 a profile (or a property of a single
  // profile), 2 a property of a combined resource.
  int PropertyDepth() const { return _combined ? 2 : 1; }

  bool Open(const char* type) {
    if (_depth == 0) {
      if (std::string_view(type) != "object") TopLevelIsNot(type);
      if (!_combined) StartProfile("");
    } else if (_combined && _depth == 1) {
      if (std::string_view(type) != "object") {
        Fail(fmt::format("profile \"{}\" must be a JSON object of properties, found {}", Shown(_profileName), type));
      }
      StartProfile(_profileName);
    } else {
      WrongValue(type);
    }
    ++_depth;
    return true;
  }

  bool Scalar(std::optional<std::string> text, const char* type) {
    if (_depth == 0) TopLevelIsNot(type);
    if (_depth < PropertyDepth()) {
      Fail(fmt::format("profile \"{}\" must be a JSON object of properties, found {}", Shown(_profileName), type));
    }
    if (std::string_view(type) == "binary") WrongValue(type);
    _profiles[_current].second.Set(_key, std::move(text));
    return true;
  }

  void StartProfile(const std::string& name) {
    // A profile listed twice keeps its first place and its last contents.
    auto [it, inserted] = _profileIndex.try_emplace(name, _profiles.size());
    if (inserted) {
      _profiles.emplace_back(name, OrderedProperties());
    } else {
      _profiles[it->second].second = OrderedProperties();
    }
    _current = it->second;
  }

  [[noreturn]] void TopLevelIsNot(const char* type) {
    Fail(_combined ? fmt::format("the top level must be a JSON object of profile sections, found {}", type)
                   : fmt::format("the top level must be a JSON object of properties, found {}", type));
  }
  [[noreturn]] void WrongValue(const char* type) {
    const std::string what =
        _combined ? fmt::format("profile \"{}\"", Shown(_profiles[_current].first)) : std::string("property");
    Fail(fmt::format("{} key \"{}\" must be a string, number or boolean, found {}", what, Shown(_key), type));
  }
  [[noreturn]] void Fail(const std::string& problem) { throw EnvironmentLoadError(_location + ": " + problem); }

  std::string _location;
  bool _combined;
  int _depth = 0;
  std::string _profileName;
  std::string _key;
  std::vector<std::pair<std::string, OrderedProperties>> _profiles;
  std::unordered_map<std::string, size_t> _profileIndex;
  size_t _current = 0;
};

ResourceReader Read(std::string_view text, const std::string& location, bool combined) {
  if (std::string tooBig = engine::JsonReader::CheckSize(text.size()); !tooBig.empty()) {
    throw EnvironmentLoadError(fmt::format("{}: {}", location, tooBig));
  }
  ResourceReader reader(location, combined);
  Json::sax_parse(text.begin(), text.end(), &reader);
  return reader;
}

}  // namespace

PropertyResourceParser::ProfileMaps PropertyResourceParser::ParseCombined(std::string_view text,
                                                                          const std::string& location) {
  return Read(text, location, true).Profiles();
}

PropertyMap PropertyResourceParser::ParseProfile(std::string_view text, const std::string& location) {
  return Read(text, location, false).Properties();
}
