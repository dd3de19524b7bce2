#pragma once
// The demangled, namespace-qualified name of a type ("commons::Foo", "StepTickProcessor").

#include <string>
#include <typeinfo>

namespace commons {

std::string TypeFullName(const std::type_info& type);

}  // namespace commons
