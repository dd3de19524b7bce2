#pragma once
// The mark that makes a method a shell command. C++ has no annotations, so a command bean
// lists its marked methods in one table, a static ShellMethods() next to the methods:
//
//   static std::vector<zub::shell::AnnotatedMethod> ShellMethods() {
//     return {{zub::shell::ShellMethod("level", "level N: ..."), Method::Of("Level", &Bean::Level)}};
//   }
//
// The command name is Key, or the method's own name when Key is empty. Help is the one
// line `help` prints for the command.

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dev/shell/Method.h"

namespace zub::shell {

struct ShellMethod {
  ShellMethod() = default;
  explicit ShellMethod(std::string key, std::string help = {}) : Key(std::move(key)), Help(std::move(help)) {}

  std::string Key;
  std::string Help;
};

struct AnnotatedMethod {
  ShellMethod annotation;
  std::shared_ptr<const Method> method;
};

template <class T>
concept CommandBean = requires {
  { T::ShellMethods() } -> std::convertible_to<std::vector<AnnotatedMethod>>;
};

}  // namespace zub::shell
