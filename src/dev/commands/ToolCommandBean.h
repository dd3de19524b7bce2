#pragma once
// Shell commands for the developer: screenshot, help, the console, the cheat panel, memory.

#include <memory>
#include <string>
#include <vector>

#include "dev/shell/ShellMethod.h"
#include "engine/scene/Handle.h"

class ScreenshotTaker;

namespace zub {
class Injector;
namespace shell {
class Shell;
}
}  // namespace zub

class ToolCommandBean {
 public:
  void Inject(zub::Injector& in);

  std::string Screenshot(std::string path);
  // Writes one log line per command, in name order; returns how many there are.
  std::string Help();
  // Opens or closes the console panel (a script can show it in a screenshot).
  std::string Console(std::string onOff);
  // Opens or closes the cheat panel, as the console's "GM Panel" button does.
  std::string Gm();
  // The memory report: the process, the sprites and every cache (see engine/MemoryReport.h).
  std::string Memory();

  static std::vector<zub::shell::AnnotatedMethod> ShellMethods();

  std::weak_ptr<zub::shell::Shell> shell;
  engine::Ref<ScreenshotTaker> screenshots;
};
