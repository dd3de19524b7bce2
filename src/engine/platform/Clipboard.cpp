/*
 * Each call checks anew whether SDL video is running and works on either SDL's clipboard or one
 * string shared by the whole process.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string& MemoryText() {
  static std::string text;
  return text;
}

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::GetText() {
  if (!HasVideo()) return MemoryText();
  char* text = SDL_GetClipboardText();
  if (!text) return "";
  std::string result(text);
  // SDL allocated this text, so SDL must free it, once the string has its own copy.
  SDL_free(text);
  return result;
}

void Clipboard::SetText(const std::string& text) {
  if (!HasVideo()) {
    MemoryText() = text;
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(fmt::format("[Clipboard] cannot set the clipboard: {}; keeping the text in memory", SDL_GetError()));
    MemoryText() = text;
  }
}

}  // namespace engine
