/*
 * Keeps an ordered list without null or repeated objects: both add methods reject null, drop the
 * same object if present, and then insert it.
 */
#include "env/MutablePropertySources.h"

#include <algorithm>
#include <stdexcept>

#include "env/PropertySource.h"

namespace {

void RequireSource(const PropertySources::SourcePtr& source) {
  if (!source) throw std::invalid_argument("MutablePropertySources: null property source");
}

}  // namespace

void MutablePropertySources::AddFirst(SourcePtr source) {
  RequireSource(source);
  // Removal must come first, or it would erase the new entry too. The by-value parameter keeps the
  // object alive meanwhile.
  Remove(source);
  _propertySourceList.insert(_propertySourceList.begin(), std::move(source));
}

void MutablePropertySources::AddLast(SourcePtr source) {
  RequireSource(source);
  Remove(source);
  _propertySourceList.push_back(std::move(source));
}

bool MutablePropertySources::Contains(const std::string& name) const { return Get(name) != nullptr; }

// When names repeat, the source nearest the front is returned; an unknown name gives null.
PropertySources::SourcePtr MutablePropertySources::Get(const std::string& name) const {
  auto it = std::find_if(_propertySourceList.begin(), _propertySourceList.end(),
                         [&](const SourcePtr& source) { return source->Name() == name; });
  return it == _propertySourceList.end() ? nullptr : *it;
}

void MutablePropertySources::Remove(const SourcePtr& source) { std::erase(_propertySourceList, source); }
