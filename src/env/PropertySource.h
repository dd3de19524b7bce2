#pragma once
// A named group of configuration properties. Sources are consulted in list order by the
// resolver; the first that holds a key decides its value.

#include <optional>
#include <string>

class PropertySource {
 public:
  explicit PropertySource(std::string name) : _name(std::move(name)) {}
  virtual ~PropertySource() = default;
  PropertySource(const PropertySource&) = delete;
  PropertySource& operator=(const PropertySource&) = delete;

  const std::string& Name() const { return _name; }

  // The value, or nullopt when this source does not hold the key. An empty text is a value.
  virtual std::optional<std::string> GetProperty(const std::string& name) const = 0;
  bool ContainsProperty(const std::string& name) const { return GetProperty(name).has_value(); }

 private:
  std::string _name;
};
