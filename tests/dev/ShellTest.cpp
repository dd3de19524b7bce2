/*
 * Tests the command shell from the text of a line to the logged outcome. A line is cut into a name
 * and arguments, the name is looked up among the methods that beans offered through the registrar,
 * the words are converted to the parameter types, and the method's result or exception comes back
 * as an evaluation. The registrar has to be set on the shell before it is initialized. The shell
 * also listens to the console's static event, so tests can reach it without holding it, and a
 * shell must stop listening when it is destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DevTestSupport.h"
#include "dev/DebugLogView.h"
#include "dev/shell/CmdLexer.h"
#include "dev/shell/CmdParser.h"
#include "dev/shell/ConfigurableCommandRegistry.h"
#include "dev/shell/Shell.h"
#include "dev/shell/ShellException.h"
#include "dev/shell/StandardMethodTargetRegistrar.h"

using namespace zub::shell;

namespace {

struct ParseCase {
  const char* name;
  std::string input;
  std::optional<std::string> command;  // none: the line has no words
  std::vector<std::string> arguments;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, NameAndArguments) {
  const ParseCase& c = GetParam();
  const std::optional<Cmd> cmd = CmdParser().Parse(c.input);
  if (!c.command) {
    // The name in the message is read only when the check fails, which is when a command does
    // exist.
    EXPECT_FALSE(cmd) << cmd->Name;
    return;
  }
  ASSERT_TRUE(cmd);
  // The command keeps the whole line as typed, with its quotes, options and outer spaces.
  EXPECT_EQ(cmd->Text, c.input);
  EXPECT_EQ(cmd->Name, *c.command);
  EXPECT_EQ(cmd->Arguments.Items(), c.arguments);
}

// Several rules here are easy to break. A word starting with a dash is dropped as an option, so
// `hp -1 2` passes only 2 and a negative number cannot be given this way. Empty quotes end the
// line, so the `b` after them is lost. A quote opening inside a word continues it, `ab"c d"` being
// one argument, while text right after a closing quote starts a new one.
INSTANTIATE_TEST_SUITE_P(Lines, ParseTable,
                         ::testing::Values(ParseCase{"QuotedPhrase", "give \"big bomb\" 3", "give", {"big bomb", "3"}},
                                           ParseCase{"OptionWordsDropped", "set -v --level=2 5", "set", {"5"}},
                                           ParseCase{"NegativeNumberIsAnOption", "hp -1 2", "hp", {"2"}},
                                           ParseCase{"EmptyQuotesEndTheWords", "a \"\" b", "a", {}},
                                           ParseCase{"QuoteOpensInsideAWord", "x ab\"c d\"", "x", {"abc d"}},
                                           ParseCase{"ClosingQuoteStartsANewWord", "x \"a\"b", "x", {"a", "b"}},
                                           ParseCase{"IdeographicSpacesSeparate", "lang\u3000thai", "lang", {"thai"}},
                                           ParseCase{"TabsAndNewlines", "\tlevel\r\n 12\f", "level", {"12"}},
                                           ParseCase{"VerticalTabIsNotWhitespace", "a\vb", "a\vb", {}},
                                           ParseCase{"OpeningQuoteAsLastCharacter", "say \"", "say", {}},
                                           ParseCase{"NonAsciiWordsSurvive", "say \"สวัสดี ครับ\"", "say", {"สวัสดี ครับ"}},
                                           ParseCase{"OnlyWhitespace", " \t\r\n", std::nullopt, {}},
                                           ParseCase{"OnlyIdeographicSpaces", "\u3000\u3000", std::nullopt, {}},
                                           ParseCase{"Empty", "", std::nullopt, {}}),
                         [](const ::testing::TestParamInfo<ParseCase>& test) { return std::string(test.param.name); });

TEST(CmdLexer, UnterminatedQuoteNamesWhereItOpened) {
  try {
    CmdParser().Parse(std::string("say \"hello"));
    FAIL() << "no error";
  } catch (const ShellException& e) {
    // Counted from zero: s, a, y and the space take 0 to 3, so the quote is at 4.
    EXPECT_STREQ(e.what(), "not found end quotation startPos:4");
  }
  // Positions count characters, not bytes.
  EXPECT_THROW(
      {
        try {
          // The first letter takes two bytes in UTF-8, so a byte count would give 3 instead of 2.
          CmdParser().Parse(std::string("ä \"x"));
        } catch (const ShellException& e) {
          EXPECT_STREQ(e.what(), "not found end quotation startPos:2");
          // Thrown again so that the outer check sees it. Had the parser not thrown, this would
          // not be reached and that check would fail.
          throw;
        }
      },
      ShellException);
}

TEST(CmdLexer, ReadingPastTheEndAndAbsentInputFail) {
  CmdLexer lexer("a");
  EXPECT_EQ(lexer.Next(), U'a');
  EXPECT_THROW(lexer.Next(), ShellException);
  // The failed read does not move the lexer on, so the last character read is still `a`.
  EXPECT_EQ(lexer.Previous(), U'a');
  // An absent line is a caller's mistake and throws, unlike an empty one, which parses to no
  // command.
  EXPECT_THROW(CmdParser().Parse(std::nullopt), std::invalid_argument);
}

TEST(CmdArguments, GetOutsideTheListNamesTheIndex) {
  CmdArguments args({"a"});
  EXPECT_EQ(args.Get(0), "a");
  EXPECT_TRUE(args.Has(0));
  EXPECT_FALSE(args.Has(1));
  try {
    args.Get(3);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "index error:3");
  }
  EXPECT_EQ(CmdArguments({"a", "b"}).ToString(), "[items=[a,b]]");
}

// Beans with the shapes the shell must handle: numbers, texts, flags, defaults, failures.
struct Counter {
  int total = 0;
  std::vector<std::string> notes;

  // Returns the running total, not the number added, so a result depends on the calls made before
  // it.
  int Add(int32_t n) { return total += n; }
  void Note(std::string text, bool loud) { notes.push_back(loud ? text + "!" : text); }
  double Half(double x) { return x / 2; }
  void Fail() { throw std::runtime_error("out of order"); }
  static std::string Version() { return "v1"; }

  // A key given to `ShellMethod` becomes the command's name, and `Note`, which has none, goes by
  // its method name. `Version` is static and so runs without an instance.
  static std::vector<AnnotatedMethod> ShellMethods() {
    return {{ShellMethod("add", "add N"), Method::Of("Add", &Counter::Add)},
            {ShellMethod(), Method::Of("Note", &Counter::Note)},
            {ShellMethod("half"), Method::Of("Half", &Counter::Half)},
            {ShellMethod("fail"), Method::Of("Fail", &Counter::Fail)},
            {ShellMethod("version"), Method::OfStatic("Counter", "Version", &Counter::Version)}};
  }
};

// This type and the next offer the same command name, to provoke a clash.
struct ResetA {
  void Reset() {}
  static std::vector<AnnotatedMethod> ShellMethods() {
    return {{ShellMethod("reset"), Method::Of("Reset", &ResetA::Reset)}};
  }
};
struct ResetB {
  void Reset() {}
  static std::vector<AnnotatedMethod> ShellMethods() {
    return {{ShellMethod("reset"), Method::Of("Reset", &ResetB::Reset)}};
  }
};

TEST(StandardMethodTargetRegistrar, NamesComeFromTheKeyOrTheMethod) {
  StandardMethodTargetRegistrar registrar;
  registrar.AddCommandBean(std::make_shared<Counter>());
  ConfigurableCommandRegistry registry;
  registrar.Register(registry);
  std::vector<std::string> names;
  for (const auto& [name, target] : registry.ListCommands()) names.push_back(name);
  // The commands come out sorted by character code, which puts the capital N before the small
  // letters.
  EXPECT_EQ(names, (std::vector<std::string>{"Note", "add", "fail", "half", "version"}));
  EXPECT_EQ(registry.ListCommands().at("version").Bean, nullptr);
  EXPECT_EQ(registry.ListCommands().at("add").Help, "add N");
}

TEST(StandardMethodTargetRegistrar, ASecondBeanWithTheSameCommandIsRefused) {
  StandardMethodTargetRegistrar registrar;
  registrar.AddCommandBean(std::make_shared<ResetA>());
  registrar.AddCommandBean(std::make_shared<ResetB>());
  ConfigurableCommandRegistry registry;
  try {
    registrar.Register(registry);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'reset'"), std::string::npos) << message;
    EXPECT_NE(message.find("ResetB.Reset()"), std::string::npos) << message;
    EXPECT_NE(message.find("ResetA.Reset()"), std::string::npos) << message;
  }
  // The clash is reported only when the second bean is reached, so the first one's command is
  // already in the registry and stays there.
  ASSERT_EQ(registry.ListCommands().size(), 1u);
  EXPECT_EQ(registry.ListCommands().at("reset").Method->declaringType(), "ResetA");
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    counter = std::make_shared<Counter>();
    registrar.AddCommandBean(counter);
    // Has to be set before `Initialize`, which leaves the shell knowing the commands. The lambda
    // uses the fixture's registrar, which is declared before the shell and so outlives it.
    shell.Registrar = [this](ConfigurableCommandRegistry& registry) { registrar.Register(registry); };
    shell.Initialize();
  }

  LogRecorder log{true};
  std::shared_ptr<Counter> counter;
  StandardMethodTargetRegistrar registrar;
  Shell shell;
};

TEST_F(ShellTest, ConvertsArgumentsAndReturnsTheResult) {
  // The quoted argument keeps its spaces, and conversion to a number ignores them. `Add` takes one
  // parameter, so the remaining words have no effect.
  const Shell::Evaluation e = shell.Evaluate(std::string("add \" 7 \" extra words"));
  ASSERT_EQ(e.kind, Shell::Evaluation::Kind::Result);
  EXPECT_EQ(e.result, zub::Value(7));
  EXPECT_EQ(shell.Evaluate(std::string("half 5")).result, zub::Value(2.5));
  EXPECT_EQ(shell.Evaluate(std::string("version")).result, zub::Value("v1"));
  shell.Evaluate(std::string("Note hi TRUE"));
  // The flag is read without regard to case: `TRUE` makes the note loud, which adds the
  // exclamation mark.
  EXPECT_EQ(counter->notes, std::vector<std::string>{"hi!"});
}

TEST_F(ShellTest, MissingOrUnconvertibleWordsGiveTheDefault) {
  // A non-number for a number converts to nothing, silently; a bad flag is logged.
  EXPECT_EQ(shell.Evaluate(std::string("add ten")).result, zub::Value(0));
  EXPECT_TRUE(log.StartingWith("[Shell] Parse Arg Error").empty());
  shell.Evaluate(std::string("Note quiet yes"));
  // `yes` is not accepted as a flag and becomes false, so the note is stored without an
  // exclamation mark.
  EXPECT_EQ(counter->notes, std::vector<std::string>{"quiet"});
  EXPECT_EQ(log.StartingWith("[Shell] Parse Arg Error").size(), 1u);
  shell.Evaluate(std::string("Note"));
  // With no words at all the text becomes empty and the flag false, and the method is still
  // called.
  EXPECT_EQ(counter->notes.back(), "");
}

TEST_F(ShellTest, OutcomeLines) {
  shell.OnInput("add 2");
  shell.OnInput("Note x");
  shell.OnInput(" \u3000 ");
  shell.OnInput("nope 1 2");
  shell.OnInput("fail");
  EXPECT_TRUE(log.Has("[Shell] Evaluate 2.")) << ::testing::PrintToString(log.Lines());
  // `Note` returns nothing, so the line has no text between the word and the full stop.
  EXPECT_TRUE(log.Has("[Shell] Evaluate ."));
  EXPECT_TRUE(log.Has("[Shell] Evaluate no input."));
  EXPECT_TRUE(log.Has("[Shell] Not found cmd handler nope -- nope 1 2"));
  // A failure is logged twice, once with the exception's type for the developer and once as the
  // command's answer.
  EXPECT_EQ(log.StartingWith("[Shell] Invoke Error runtime_error: out of order").size(), 1u);
  EXPECT_TRUE(log.Has("[Shell] Evaluate cmd error out of order."));
}

TEST_F(ShellTest, AFailingCommandIsReturnedAsTheError) {
  const Shell::Evaluation e = shell.Evaluate(std::string("fail"));
  ASSERT_TRUE(e.IsError());
  EXPECT_EQ(e.errorMessage, "out of order");
  // The evaluation carries the original exception, so a caller can throw it again with its own
  // type.
  EXPECT_THROW(std::rethrow_exception(e.error), std::runtime_error);
  EXPECT_TRUE(shell.Evaluate(std::nullopt).IsNoInput());
  // An unknown command is not an error to the caller. It looks the same as no input, and only the
  // log tells them apart.
  EXPECT_TRUE(shell.Evaluate(std::string("nope")).IsNoInput());
}

TEST_F(ShellTest, ListensToTheConsoleAndLexerErrorsReachTheCaller) {
  DebugLogView::CallCommandCallback("add 5");
  EXPECT_EQ(counter->total, 5);
  // Called directly, the shell lets a lexer error through to its caller.
  EXPECT_THROW(shell.OnInput("add \"5"), ShellException);
  // The console's event keeps the game running: the error is logged.
  DebugLogView::CallCommandCallback("add \"5");
  EXPECT_TRUE(log.Has("[DebugLogView] GM code failed: not found end quotation startPos:4"));
  EXPECT_EQ(counter->total, 5);
}

TEST(Shell, StopsListeningWhenDestroyed) {
  auto counter = std::make_shared<Counter>();
  {
    StandardMethodTargetRegistrar registrar;
    registrar.AddCommandBean(counter);
    // Declared after the registrar, so it is destroyed first and its lambda never refers to a
    // registrar that is gone.
    Shell shell;
    shell.Registrar = [&](ConfigurableCommandRegistry& registry) { registrar.Register(registry); };
    shell.Initialize();
    DebugLogView::CallCommandCallback("add 1");
  }
  // The shell is gone by now. If it were still subscribed, the total would be 2, or the call would
  // reach a destroyed object.
  DebugLogView::CallCommandCallback("add 1");
  EXPECT_EQ(counter->total, 1);
}

}  // namespace
