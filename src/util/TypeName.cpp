/*
 * Demangles a type's runtime name, then scans it for the last "::" outside brackets and returns
 * what follows.
 */
#include "util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zub {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its buffer with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Only the outermost scope is stripped; template arguments keep their namespaces.
  size_t cut = 0;
  int depth = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      // Later separators overwrite cut: "a::b::C" sets it to 3, then 6, leaving "C".
      cut = i + 2;
      ++i;
    }
  }
  return full.substr(cut);
}

}  // namespace zub
