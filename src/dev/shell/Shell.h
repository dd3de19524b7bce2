#pragma once
// The command shell: a typed line becomes a call of a registered command method.
//
//   Shell shell;
//   shell.Registrar = [&](ConfigurableCommandRegistry& r) { registrar.Register(r); };
//   shell.Initialize();           // registers the commands, listens to the console
//   shell.OnInput("level 10");    // "[Shell] Evaluate level 10." in the log
//
// Arguments are converted to the parameter types by ConvertUtils::ConvertTo. A word that
// cannot be converted is logged ("[Shell] Parse Arg Error ...") and its parameter gets the
// type's default, as do missing words; extra words are ignored. A failing command is caught,
// logged and returned as the error. Lexer errors (an unterminated quote) reach the caller.
//
// Main thread only.

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dev/shell/Cmd.h"
#include "dev/shell/CmdParser.h"
#include "dev/shell/ConfigurableCommandRegistry.h"
#include "dev/shell/MethodTarget.h"
#include "util/Value.h"

namespace zub::shell {

class Shell {
 public:
  // What Evaluate gave: nothing evaluated, the command's result (null for none), or the
  // error the command failed with.
  struct Evaluation {
    enum class Kind { NoInput, Result, Error };
    Kind kind = Kind::NoInput;
    Value result;
    std::exception_ptr error;
    std::string errorMessage;

    bool IsNoInput() const { return kind == Kind::NoInput; }
    bool IsError() const { return kind == Kind::Error; }
  };
  static const Evaluation NoInput;

  Shell() = default;
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  MethodTargetRegistrar Registrar;

  // Registers the commands (once; later calls change nothing) and subscribes OnInput to
  // the console's GmCommandReceived. Throws what the registrar throws.
  void Initialize();
  void OnInput(const std::string& input);
  Evaluation Evaluate(const std::optional<std::string>& input);
  std::vector<Value> ResolveArgs(const Method& method, const Cmd& cmd) const;

  const std::map<std::string, MethodTarget>& methodTargets() const { return _registry.ListCommands(); }
  bool initialized() const { return _initialized; }

 private:
  ConfigurableCommandRegistry _registry;
  CmdParser _parser;
  bool _initialized = false;
  int _subscription = 0;
};

}  // namespace zub::shell
