#pragma once
// Message templates by locale and code. Templates use the positional placeholders {0},
// {1}, ... of composite formatting.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "util/Value.h"

class StaticMessageSource {
 public:
  using MessageArgs = std::vector<zub::Value>;

  // A code added twice for one locale keeps the later template (with a warning), so a
  // duplicated row in the content is visible in the log instead of silently shadowed.
  void AddMessage(const std::string& code, const std::string& locale, const std::string& msg);

  // The formatted template. A template that does not fit the arguments comes back
  // unformatted (the error goes to standard output); an unknown locale or code logs a
  // warning and gives the code itself, with no fallback to another locale.
  std::string GetMessage(const std::string& code, const MessageArgs& args, const std::string& locale) const;

  bool HasMessage(const std::string& code, const std::string& locale) const;

  // Widths and precisions in a placeholder's format field ("{0:>8}", "{0:.2}") stay at or
  // below this, so no template makes one text of megabytes.
  static constexpr size_t kMaxWidth = 256;

  // Composite formatting of one template; throws std::runtime_error on a mismatch (an
  // index beyond the arguments, an unbalanced brace, a format field fmt refuses) and on a width or
  // precision above kMaxWidth or taken from an argument.
  static std::string Format(const std::string& pattern, const MessageArgs& args);

  const std::map<std::string, std::map<std::string, std::string>>& messagesRepo() const { return _messagesRepo; }

 private:
  std::map<std::string, std::map<std::string, std::string>> _messagesRepo;
};
