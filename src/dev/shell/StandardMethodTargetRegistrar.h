#pragma once
// Registers the marked methods of every command bean, beans in the order they were added
// and each bean's methods in the order of its table. Wire it with
//   shell.Registrar = [&registrar](auto& registry) { registrar.Register(registry); };

#include <memory>
#include <string>
#include <vector>

#include "dev/shell/ConfigurableCommandRegistry.h"
#include "dev/shell/ShellMethod.h"

namespace zub::shell {

class StandardMethodTargetRegistrar : public IMethodTargetRegistrar {
 public:
  template <CommandBean T>
  void AddCommandBean(std::shared_ptr<T> bean) {
    commandBeans.push_back({std::shared_ptr<void>(bean), T::ShellMethods()});
  }

  // Throws what the registry throws for a name that is taken; the names registered before
  // it stay registered.
  void Register(ConfigurableCommandRegistry& registry) override;

  size_t beanCount() const { return commandBeans.size(); }

 private:
  struct Bean {
    std::shared_ptr<void> object;
    std::vector<AnnotatedMethod> methods;
  };
  std::vector<Bean> commandBeans;
};

}  // namespace zub::shell
