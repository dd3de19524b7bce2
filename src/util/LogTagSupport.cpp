/*
 * Caches the tag inside a const reader, so later reads return the stored text without another
 * virtual call.
 */
#include "util/LogTagSupport.h"

#include <typeinfo>

#include "util/TypeName.h"

namespace zub {

const std::string& LogTagSupport::logTag() const {
  if (!_logTag) _logTag = GetDefaultLogTag();
  return *_logTag;
}

std::string LogTagSupport::GetDefaultLogTag() const { return "[" + ShortTypeName(typeid(*this)) + "]"; }

}  // namespace zub
