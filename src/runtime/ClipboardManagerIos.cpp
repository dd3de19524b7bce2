/*
 * Accepts the text and discards it, leaving the clipboard as it was.
 */
#include "runtime/ClipboardManagerIos.h"

namespace commons {

void ClipboardManagerIos::SetClipboardText(const std::string&) {}

}  // namespace commons
