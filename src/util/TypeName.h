#pragma once
// Readable type names for log tags and record text forms.

#include <string>
#include <typeinfo>

namespace zub {

// The demangled name without namespaces: "commons::TrackReportManager" gives
// "TrackReportManager", "zub::Box<zub::Value>" gives "Box<zub::Value>".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace zub
