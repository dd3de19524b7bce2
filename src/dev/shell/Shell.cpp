/*
 * Carries a typed line from the console to a command method and logs the outcome. OnInput calls
 * Evaluate, which parses the line, looks the name up in the registry, converts the words with
 * ResolveArgs and invokes the method. Registrar has to be set before Initialize, since it is
 * called just once, there.
 */
#include "dev/shell/Shell.h"

#include <fmt/format.h>

#include <typeinfo>

#include "dev/DebugLogView.h"
#include "engine/log/Log.h"
#include "util/ConvertUtils.h"
#include "util/TypeName.h"

namespace zub::shell {

const Shell::Evaluation Shell::NoInput{};

Shell::~Shell() {
  // The console's callback holds a bare pointer to this shell, so it must be removed before the
  // shell goes.
  if (_subscription) DebugLogView::RemoveGmCommandReceived(_subscription);
}

void Shell::Initialize() {
  if (_initialized) return;
  // A repeated call must not reach the registrar, as the registry throws on names it already
  // holds.
  _initialized = true;
  _subscription = DebugLogView::AddGmCommandReceived([this](const std::string& input) { OnInput(input); });
  if (Registrar) Registrar(_registry);
}

void Shell::OnInput(const std::string& input) {
  const Evaluation evaluation = Evaluate(input);
  switch (evaluation.kind) {
    case Evaluation::Kind::NoInput:
      engine::Log::Info("[Shell] Evaluate no input.");
      break;
    case Evaluation::Kind::Error:
      engine::Log::Error(fmt::format("[Shell] Evaluate cmd error {0}.", evaluation.errorMessage));
      break;
    case Evaluation::Kind::Result:
      // A command's answer may be a listing of several lines.
      engine::Log::Lines(engine::LogLevel::Info,
                         fmt::format("[Shell] Evaluate {0}.",
                                     evaluation.result.IsNull() ? std::string() : evaluation.result.ToString()));
      break;
  }
}

Shell::Evaluation Shell::Evaluate(const std::optional<std::string>& input) {
  if (!input) return NoInput;
  // Parsing stays outside the try block, so lexer errors leave Evaluate as exceptions and not as
  // an Error result.
  const std::optional<Cmd> cmd = _parser.Parse(input);
  if (!cmd) return NoInput;
  const auto& targets = methodTargets();
  const auto found = targets.find(cmd->Name);
  if (found == targets.end() || !found->second.Method) {
    engine::Log::Warning(fmt::format("[Shell] Not found cmd handler {0} -- {1}", cmd->Name, *input));
    // An unknown command is reported as no input, so OnInput logs its own line after this warning.
    return NoInput;
  }
  const MethodTarget& target = found->second;
  try {
    Evaluation evaluation;
    evaluation.kind = Evaluation::Kind::Result;
    // Bean is null for a static method, whose invoker ignores it.
    evaluation.result = target.Method->Invoke(target.Bean.get(), ResolveArgs(*target.Method, *cmd));
    return evaluation;
  } catch (const std::exception& e) {
    engine::Log::Error(fmt::format("[Shell] Invoke Error {0}: {1}", ShortTypeName(typeid(e)), e.what()));
    Evaluation evaluation;
    evaluation.kind = Evaluation::Kind::Error;
    evaluation.error = std::current_exception();
    evaluation.errorMessage = e.what();
    return evaluation;
  }
}

std::vector<Value> Shell::ResolveArgs(const Method& method, const Cmd& cmd) const {
  const std::vector<TypeId>& types = method.parameterTypes();
  std::vector<Value> args(types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    if (!cmd.Arguments.Has(static_cast<int>(i))) continue;
    try {
      args[i] = ConvertUtils::ConvertTo(Value(cmd.Arguments.Get(static_cast<int>(i))), types[i]);
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("[Shell] Parse Arg Error {0}", e.what()));
      // A null slot makes Method pass the type's default: `level ten` gives an integer parameter
      // 0, and the other arguments are still converted.
      args[i] = Value();
    }
  }
  return args;
}

}  // namespace zub::shell
