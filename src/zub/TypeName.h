#pragma once
// Readable type names for error messages and logs ("PlayerManager", not "13PlayerManager").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace zub {

std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
  return TypeName(std::type_index(typeid(T)));
}

}  // namespace zub
