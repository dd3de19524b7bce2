/*
 * Gives checked access to a command's argument words, and a printable form of the list.
 */
#include "dev/shell/CmdArguments.h"

#include <stdexcept>

#include "util/CollectionUtils.h"

namespace zub::shell {

const std::string& CmdArguments::Get(int index) const {
  // Has also refuses negative indexes, so the cast below cannot wrap.
  if (!Has(index)) throw std::out_of_range("index error:" + std::to_string(index));
  return items[static_cast<size_t>(index)];
}

std::string CmdArguments::ToString() const { return "[items=" + CollectionUtils::ToString(items, ",") + "]"; }

}  // namespace zub::shell
