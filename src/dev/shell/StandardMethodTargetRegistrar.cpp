/*
 * Registers the marked methods of each command bean under their command names. A duplicate name
 * throws from the registry; commands registered before it stay.
 */
#include "dev/shell/StandardMethodTargetRegistrar.h"

namespace zub::shell {

void StandardMethodTargetRegistrar::Register(ConfigurableCommandRegistry& registry) {
  for (const Bean& bean : commandBeans) {
    for (const AnnotatedMethod& marked : bean.methods) {
      if (!marked.method) continue;
      const std::string name = marked.annotation.Key.empty() ? marked.method->name() : marked.annotation.Key;
      // A static method gets no object, so its target does not keep the bean alive.
      registry.Register(name, MethodTarget::Of(marked.method, marked.method->isStatic() ? nullptr : bean.object,
                                               marked.annotation.Help));
    }
  }
}

}  // namespace zub::shell
