/*
 * Gives the shell access to the development tools themselves: screenshots, the command list, the
 * console, the cheat panel and the memory report. Each command finds its tool when it runs and
 * throws or gives a fallback answer when a tool it must check for is absent. Inject supplies just
 * the shell, so `screenshots` has to be set by whoever builds the bean.
 */
#include "dev/commands/ToolCommandBean.h"

#include <stdexcept>

#include "dev/DebugLogView.h"
#include "dev/ScreenshotTaker.h"
#include "dev/gm/GmPanel.h"
#include "dev/shell/Shell.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zub/InjectionBinder.h"

using zub::shell::AnnotatedMethod;
using zub::shell::Method;
using zub::shell::ShellMethod;

// The shell is kept through a weak reference, so this bean does not keep it alive; Help has to
// lock it before use.
void ToolCommandBean::Inject(zub::Injector& in) { shell = in.Get<zub::shell::Shell>(); }

std::vector<AnnotatedMethod> ToolCommandBean::ShellMethods() {
  return {
      {ShellMethod("screenshot", "screenshot PATH  write a PNG of the screen after this frame"),
       Method::Of("Screenshot", &ToolCommandBean::Screenshot)},
      {ShellMethod("help", "help         list the commands"), Method::Of("Help", &ToolCommandBean::Help)},
      {ShellMethod("console", "console on|off  open or close this console"),
       Method::Of("Console", &ToolCommandBean::Console)},
      {ShellMethod("gm", "gm           open or close the cheat panel"), Method::Of("Gm", &ToolCommandBean::Gm)},
      {ShellMethod("memory", "memory       what the process and each cache hold"),
       Method::Of("Memory", &ToolCommandBean::Memory)},
  };
}

std::string ToolCommandBean::Screenshot(std::string path) {
  if (path.empty()) throw std::invalid_argument("screenshot needs a file path, e.g. screenshot /tmp/shot.png");
  // Both checks are needed: the taker may be unset, and a run that has one may still have no
  // working renderer. Refusing here keeps a request from being queued that could not be saved.
  if (!screenshots || !ScreenshotTaker::CanTakeScreenshots()) {
    throw std::runtime_error("this run draws nothing: open a window, or run headless with --screenshot");
  }
  // This queues the picture and returns at once; whether the file was written shows up later in
  // the log.
  screenshots->Request(path);
  return "screenshot " + path + " after this frame";
}

std::string ToolCommandBean::Help() {
  const std::shared_ptr<zub::shell::Shell> running = shell.lock();
  if (!running) return "no commands";
  for (const auto& [name, target] : running->methodTargets()) {
    // The list goes to the log line by line and the returned text holds just the count. A command
    // without a help text is listed by its name.
    engine::Log::Info("[Help] " + (target.Help.empty() ? name : target.Help));
  }
  return std::to_string(running->methodTargets().size()) + " commands";
}

std::string ToolCommandBean::Console(std::string onOff) {
  DebugLogView* console = DebugLogView::Instance();
  if (!console) throw std::runtime_error("there is no console in this run");
  if (onOff != "on" && onOff != "off") throw std::invalid_argument("console takes on or off, not \"" + onOff + "\"");
  // The panel can merely be toggled, so it is touched only when its state differs from the one
  // asked for: a second `console on` leaves it open.
  if (console->toggle_on != (onOff == "on")) console->TogglePanel();
  return "console " + onOff;
}

// Toggle's result picks the answer: true reads as open, false as closed.
std::string ToolCommandBean::Gm() { return GmPanel::Toggle() ? "cheat panel open" : "cheat panel closed"; }

std::string ToolCommandBean::Memory() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) throw std::runtime_error("no engine is running");
  return engine->MemoryLine();
}
