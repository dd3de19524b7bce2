#include "i18n/StaticMessageSource.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/log/Log.h"

void StaticMessageSource::AddMessage(const std::string& code, const std::string& locale, const std::string& msg) {
  auto& messages = _messagesRepo[locale];
  auto [it, inserted] = messages.insert_or_assign(code, msg);
  if (!inserted) {
    engine::Log::Warning(
        fmt::format("[i18n] Duplicate message for locale:{}, code:{}; the later one is kept", locale, code));
  }
}

bool StaticMessageSource::HasMessage(const std::string& code, const std::string& locale) const {
  auto byLocale = _messagesRepo.find(locale);
  return byLocale != _messagesRepo.end() && byLocale->second.count(code) > 0;
}

std::string StaticMessageSource::GetMessage(const std::string& code, const MessageArgs& args,
                                            const std::string& locale) const {
  auto byLocale = _messagesRepo.find(locale);
  if (byLocale != _messagesRepo.end()) {
    auto message = byLocale->second.find(code);
    if (message != byLocale->second.end()) {
      try {
        return Format(message->second, args);
      } catch (const std::exception& e) {
        // The game's output streams carry tool results (simulate, check-data); a template
        // that does not fit its arguments is a content fault for the log.
        engine::Log::Warning(fmt::format("[i18n] message {} ({}): {}", code, locale, e.what()));
        return message->second;
      }
    }
  }
  engine::Log::Warning(fmt::format("[i18n] Not found message for locale:{}, code:{}", locale, code));
  return code;
}

namespace {

// A run of digits in a placeholder's format field is its fill, width or precision; past the
// limit one placeholder could write a gigabyte.
void CheckFormatField(std::string_view field, const std::string& pattern) {
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '{') throw std::runtime_error("a width or precision taken from an argument in \"" + pattern + "\"");
    if (field[i] < '0' || field[i] > '9') continue;
    size_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
      value = std::min<size_t>(value * 10 + static_cast<size_t>(field[i] - '0'), StaticMessageSource::kMaxWidth + 1);
    }
    if (value > StaticMessageSource::kMaxWidth) {
      throw std::runtime_error("a width or precision above " + std::to_string(StaticMessageSource::kMaxWidth) +
                               " in \"" + pattern + "\"");
    }
    --i;
  }
}

}  // namespace

std::string StaticMessageSource::Format(const std::string& pattern, const MessageArgs& args) {
  // Composite formatting numbers every placeholder; fmt would also accept "{}" and count
  // on its own, which would hide a template written for different arguments.
  for (size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] == '{' && pattern[i + 1] == '{') {
      ++i;
    } else if (pattern[i] == '{') {
      if (pattern[i + 1] < '0' || pattern[i + 1] > '9') {
        throw std::runtime_error("placeholder without an index in \"" + pattern + "\"");
      }
      const size_t close = pattern.find('}', i);
      const size_t colon = pattern.find(':', i);
      if (colon != std::string::npos && (close == std::string::npos || colon < close)) {
        // A nested "{" ends the format field early for find('}'); CheckFormatField refuses it either way.
        const size_t end = close == std::string::npos ? pattern.size() : close;
        CheckFormatField(std::string_view(pattern).substr(colon + 1, end - colon - 1), pattern);
      }
      if (close == std::string::npos) break;
      i = close;
    }
  }
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const auto& arg : args) store.push_back(arg.ToString());
  try {
    return fmt::vformat(pattern, store);
  } catch (const fmt::format_error& e) {
    throw std::runtime_error(std::string(e.what()) + " in \"" + pattern + "\"");
  }
}
