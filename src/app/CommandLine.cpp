/*
 * Reads the command line, checks it and starts the game or one of its tools. Options are first
 * declared on the parser, many as plain text, then converted and checked together, and only then
 * is a tool picked. Exit code 2 is given for a faulty command line before any tool runs, while
 * later failures give the code of the tool or 1. The tools that need no content are served before
 * the assets folder is looked up, and the others rely on that lookup having filled in
 * options.assetsDir. Options shared between the game and the tools are copied by hand into each
 * tool's own struct, so a tool sees only what is copied for it.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Balance.h"
#include "app/ContentVersion.h"
#include "app/DevServer.h"
#include "app/GameLauncher.h"
#include "app/LaunchOptions.h"
#include "app/Replay.h"
#include "app/Simulation.h"
#include "app/Tour.h"
#include "art/AppIcon.h"
#include "dev/ExecScript.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "i18n/Locale.h"
#include "track/AnalyticsSummary.h"
#include "util/ConvertUtils.h"

namespace {

// Accepts digits only, from 16 to 99999. The limit of five digits is checked before the loop, so
// value cannot overflow an int. On refusal out keeps its old value.
bool ParsePositive(std::string_view digits, int& out) {
  if (digits.empty() || digits.size() > 5) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 16) return false;
  out = value;
  return true;
}

// Splits at the first x, so "450x800" gives 450 and 800, while "450x800x2" fails on the x left in
// the second part. The options are written only once both sides are valid, so a refused text
// changes nothing.
bool ParseWindowSize(const std::string& text, LaunchOptions& options) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParsePositive(std::string_view(text).substr(0, x), w) || !ParsePositive(std::string_view(text).substr(x + 1), h))
    return false;
  options.windowWidth = w;
  options.windowHeight = h;
  options.windowSizeGiven = true;
  return true;
}

// Longer runs lose the frame step in the float game clock.
constexpr double kMaxSeconds = 100000;
// The help text of --fps names this limit too, so change both together.
constexpr int kMaxFps = 240;

// Number options are read as text and converted here, so that NaN, infinities, signs and
// numbers past the type are refused in one short line instead of wrapping or looping.
class Numbers {
 public:
  // Digits only (no sign, no fraction), within [min, max].
  template <class T>
  std::optional<T> Whole(const std::string& option, const std::string& text, T min, T max) {
    T value = 0;
    // The largest 64-bit number has 20 digits, so longer texts are refused even when they only
    // carry leading zeros.
    bool ok = !text.empty() && text.size() <= 20;
    for (char c : text) ok = ok && c >= '0' && c <= '9';
    if (ok) {
      unsigned long long parsed = 0;
      for (char c : text) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying, because unsigned arithmetic would wrap around silently. For
        // 18446744073709551616, one past the maximum, parsed is 1844674407370955161 at the last
        // digit and the limit is 1844674407370955160, so it is refused.
        if (parsed > (std::numeric_limits<unsigned long long>::max() - digit) / 10) {
          ok = false;
          break;
        }
        parsed = parsed * 10 + digit;
      }
      // Compares in the wide type before the cast below, so 4294967297 is refused for an int
      // instead of shrinking to 1. Both bounds must be zero or more, since a negative one would
      // turn into a huge unsigned number.
      ok = ok && parsed >= static_cast<unsigned long long>(min) && parsed <= static_cast<unsigned long long>(max);
      value = static_cast<T>(parsed);
    }
    if (ok) return value;
    Fail(option, "a whole number from " + std::to_string(min) + " to " + std::to_string(max), text);
    return std::nullopt;
  }

  // A decimal number of seconds (no NaN, no infinity), within [min, max], or above min
  // when `aboveMin`.
  std::optional<double> Seconds(const std::string& option, const std::string& text, double min, bool aboveMin,
                                double max) {
    // A null result means the text could not be read as a number. Infinities and NaN fail the
    // range test below, because a comparison with NaN is false.
    const zub::Value parsed = ConvertUtils::ConvertTo(zub::Value(text), zub::TypeId::Double);
    if (!parsed.IsNull()) {
      const double value = ConvertUtils::ConvertToOrDefault<double>(parsed);
      if ((aboveMin ? value > min : value >= min) && value <= max) return value;
    }
    Fail(option,
         std::string("seconds ") + (aboveMin ? "above " : "from ") + zub::FormatDouble(min) +
             (aboveMin ? " up to " : " to ") + zub::FormatDouble(max),
         text);
    return std::nullopt;
  }

  // Lets the caller convert several options in a row and ask once at the end. Until then a failed
  // conversion may have left a placeholder in the options.
  bool Failed() const { return _failed; }

 private:
  void Fail(const std::string& option, const std::string& wanted, const std::string& text) {
    if (_failed) return;  // one line: the first fault
    _failed = true;
    std::fprintf(stderr, "gobble: %s expects %s, not \"%s\"\n", option.c_str(), wanted.c_str(), text.c_str());
  }

  // Once set it stays set, so a valid option after a faulty one cannot hide the fault.
  bool _failed = false;
};

// Settles options.assetsDir on the first place that holds the content; otherwise one line
// naming every place that was tried.
bool ResolveAssets(LaunchOptions& options) {
  // The found folder replaces what the user gave, so code after a successful call can use
  // options.assetsDir directly.
  auto lookup = engine::Paths::FindAssets(options.assetsDir, engine::Paths::Executable());
  if (lookup.found) {
    options.assetsDir = lookup.found->string();
    return true;
  }
  std::string places;
  for (const auto& tried : lookup.tried) places += (places.empty() ? "" : ", ") + tried.string();
  std::fprintf(stderr, "gobble: assets folder not found (looked in %s); give one with --assets DIR\n", places.c_str());
  return false;
}

// Missing content does not make this fail: the version is still printed and the exit code stays 0.
// The failed lookup adds its own line on stderr.
int PrintVersion(LaunchOptions& options) {
  std::string content = "content not found";
  if (ResolveAssets(options)) content = "content " + ContentVersion::Hash(options.assetsDir).value_or("unreadable");
  std::printf("gobble %s (%s)\n", engine::Device::ApplicationVersion().c_str(), content.c_str());
  return 0;
}

// The command as typed, quoted where a shell would need it, for a report to show.
std::string Typed(int argc, char** argv) {
  // Starts with the plain program name instead of argv[0], so the path it was started from does
  // not show in the report.
  std::string line = "gobble";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An empty argument has to be quoted as well, or it would vanish from the line when pasted
    // into a shell.
    const bool plain = !arg.empty() && arg.find_first_not_of(
                                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "0123456789-_./=:,+") == std::string::npos;
    if (!plain) {
      std::string quoted = "'";
      // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped
      // quote added and the quoting opened again: it's becomes 'it'\''s'.
      for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      arg = quoted + "'";
    }
    line += " " + arg;
  }
  return line;
}

// Turns an exception from drawing or writing into one line on stderr and exit code 1, so it does
// not leave the program.
int WriteIcon(int size, const std::string& path) {
  try {
    art::AppIcon::Write(path, size);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobble: %s\n", e.what());
    return 1;
  }
}

// "@FILE" reads the lines from a file; anything else is the lines themselves.
bool ReadExec(const std::vector<std::string>& values, LaunchOptions& options) {
  // Values are handled in the order given, so lines from files and lines typed directly run in the
  // order of the command line.
  for (const std::string& value : values) {
    std::string text = value;
    if (value.starts_with("@")) {
      std::ifstream file(value.substr(1), std::ios::binary);
      std::ostringstream content;
      if (file) content << file.rdbuf();
      // Only the file's state is checked. Copying an empty file marks the string stream as failed,
      // not the file, so an empty file simply adds no lines.
      if (!file || file.bad()) {
        std::fprintf(stderr, "gobble: cannot read the --exec file %s\n", value.substr(1).c_str());
        return false;
      }
      text = content.str();
    }
    for (std::string& line : ExecScript::SplitLines(text)) options.execLines.push_back(std::move(line));
  }
  return true;
}

}  // namespace

// Returns the process exit code. The parser keeps references to the local variables declared here,
// so they have to outlive the parse, and their values count only after it.
int CommandLine::Run(int argc, char** argv) {
  CLI::App app{"Gobble Galaxy: eat the aliens that are not above your level, dodge the bigger ones."};
  app.set_help_flag("-h,--help", "Show this help");
  app.footer(
      "Subcommands explain themselves: gobble help SUBCOMMAND, or gobble SUBCOMMAND --help.\n"
      "Exit codes: 0 done, 1 the run failed, 2 the command line is wrong.");
  LaunchOptions options;
  // Kept as text so that Numbers or a hand-written check can judge them after the parse, instead
  // of the parser's own conversion.
  std::string window, seed, fps, frames, after, dataDir;
  bool version = false;
  app.add_flag("--version", version, "Print the version and the content's hash");
  app.add_option("--assets", options.assetsDir,
                 "Folder with the game's content (default: $GOBBLE_ASSETS, else beside the program, else ./assets)");
  auto* dataDirOption = app.add_option("--data-dir", dataDir, "Folder for preferences and analytics");
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator, to replay a run");
  app.add_option("--window", window, "Window size as WxH (default 450x800)");
  auto* fpsOption = app.add_option("--fps", fps, "Target frame rate, 1 to 240 (default 30)");
  auto* devFlag = app.add_flag("--dev", options.dev, "Development build: developer tools and test ads");
  // The flag switches something off, so it is stored here and turned into options.console after
  // the parse.
  bool noConsole = false;
  app.add_flag("--no-console", noConsole,
               "With --dev: the shell and tools without the on-screen console, so the run draws (and holds in "
               "memory) what a player's game does")
      ->needs(devFlag);
  app.add_flag("--headless", options.headless, "No window and no sound");
  auto* framesOption = app.add_option("--frames", frames, "Run this many frames, then exit");
  app.add_flag("--autoplay", options.autoplay, "Let the game play itself");
  app.add_flag("--autoplay-tour", options.autoplayTour,
               "With --dev: the autoplay first visits every screen (settings, each language, pause, revive, "
               "lottery spin) and after each game goes home to pick the next unlocked mission (--exec unlock "
               "opens all three); implies --autoplay")
      ->needs(devFlag);
  auto* shot = app.add_option("--screenshot", options.screenshotPath, "Write a PNG of the screen to this path");
  auto* afterOption = app.add_option("--after", after, "Seconds of game time before the screenshot")->needs(shot);
  app.add_option("--trace-events", options.traceEventsPath, "Write every application event as a JSON line");
  app.add_option("--record", options.recordPath,
                 "Record this run's input and state to a file that `gobble replay` plays back");
  // Kept as text beside the enum in options.ads, because balance passes the name on as it was
  // given.
  std::string ads;
  app.add_option("--ads", ads, "Ad provider for this run: noop, demo or network (default: the build's profile)")
      ->check(CLI::IsMember({"noop", "demo", "network"}));
  std::vector<std::string> exec;
  // Each --exec takes exactly one value, so it does not swallow the arguments after it, and
  // TakeAll collects the values when the option is repeated.
  app.add_option("--exec", exec,
                 "Shell commands to run after start-up, separated by ';' (@FILE reads them from a file); needs --dev")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--server", options.serverUrl, "Talk to this game server (http:// or https:// URL); needs --dev")
      ->needs(devFlag);

  // Options a subcommand does not know itself go to the game's list above, so the order of
  // options and subcommand does not matter.
  auto addTool = [&app](const char* name, const char* description) {
    CLI::App* tool = app.add_subcommand(name, description);
    tool->fallthrough();
    return tool;
  };

  auto* gallery = addTool("gallery", "Draw every sprite of the game on one sheet");
  std::string galleryPath;
  gallery->add_option("out", galleryPath, "PNG file to write")->required();

  auto* checkData = addTool("check-data", "Check the content files for mistakes the loaders cannot see");

  auto* simulate = addTool("simulate", "Let the autoplay play headless games and print a JSON summary");
  SimulationOptions simulation;
  std::string seconds;
  simulate->add_option("--seconds", seconds, "Seconds of game time to play")->required();
  simulate->add_flag("--revive", simulation.revive, "Watch the revive video instead of declining it");
  simulate->add_flag("--details", simulation.details, "Add the run game by game to the summary (as balance reads it)");

  auto* replay = addTool("replay", "Play a recording made with --record and check it plays the same game");
  ReplayOptions replayOptions;
  replay->add_option("file", replayOptions.path, "The recording")->required();
  replay->add_option("--speed", replayOptions.speed, "Playback speed in a window (default 1)")
      ->check(CLI::Range(0.05, 100.0));

  auto* balance = addTool("balance", "Run many headless simulations in parallel and write a report with plots");
  BalanceOptions balanceOptions;
  // Held apart from balanceOptions so that its own default for games survives when --games is not
  // given.
  int balanceGames = 0;
  auto* gamesOption = balance->add_option("--games", balanceGames, "Number of simulated runs (seeds 1 to N)")
                          ->check(CLI::Range(1, 100000));
  balance->add_option("--seconds", balanceOptions.seconds, "Seconds of game time per run (default 600)")
      ->check(CLI::PositiveNumber);
  balance->add_option("--seeds", balanceOptions.seeds, "Seeds to play, as A-B");
  balance->add_option("--jobs", balanceOptions.jobs, "Worker processes (default: one per core)")
      ->check(CLI::Range(1, 1024));
  balance->add_option("--against", balanceOptions.againstDir, "A second content folder to compare with");
  balance->add_option("--out", balanceOptions.outDir, "Folder for report.html, summary.json and the plots")->required();
  balance->add_flag("--revive", balanceOptions.revive, "Watch the revive video instead of declining it");

  auto* analytics = addTool("analytics", "Summarise what a play session reported to analytics (--data-dir)");

  auto* serve = addTool("serve", "Run a development game server on 127.0.0.1 that acknowledges every message");
  std::string servePort;
  auto* portOption = serve->add_option("--port", servePort, "Port to listen on; 0 picks a free one (default 8088)");

  auto* tour = addTool("tour", "Walk through every screen and write one screenshot per screen");
  TourOptions tourOptions;
  tour->add_option("dir", tourOptions.outDir, "Folder for the screenshots")->required();
  // One list serves both the help text and the check, so a language added to Locale::Selectable
  // shows up in both.
  std::vector<std::string> languages(Locale::Selectable.begin(), Locale::Selectable.end());
  tour->add_option("--lang", tourOptions.language, "Language of the tour: " + CLI::detail::join(languages, ", "))
      ->check(CLI::IsMember(languages));

  auto* icon = addTool("icon", "Draw the game's icon as a PNG");
  std::string iconSize;
  std::string iconPath;
  icon->add_option("size", iconSize, "Width and height in pixels, 16 to 1024")->required();
  icon->add_option("out", iconPath, "PNG file to write")->required();

  // `gobble help [SUBCOMMAND]` explains without running anything.
  if (argc >= 2 && std::string_view(argv[1]) == "help") {
    if (argc == 2) {
      std::printf("%s", app.help().c_str());
      return 0;
    }
    try {
      // Looking up an unknown name throws OptionNotFound, which becomes exit code 2 below.
      std::printf("%s", app.get_subcommand(argv[2])->help().c_str());
      return 0;
    } catch (const CLI::OptionNotFound&) {
      std::fprintf(stderr, "gobble: no subcommand \"%s\" (see gobble --help)\n", argv[2]);
      return 2;
    }
  }

  try {
    // A request for help also arrives as an exception, and its type derives from ParseError. It
    // must therefore be caught first, or --help would be reported as a fault with exit code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "gobble: %s (see gobble --help)\n", e.what());
    return 2;
  }
  // An empty text counts as not given, so the default window size stays.
  if (!window.empty() && !ParseWindowSize(window, options)) {
    std::fprintf(stderr, "gobble: --window expects WIDTHxHEIGHT, e.g. 450x800, not \"%s\"\n", window.c_str());
    return 2;
  }
  if (*dataDirOption && dataDir.empty()) {
    // An empty text would quietly fall back to the home folder's data.
    std::fprintf(stderr, "gobble: --data-dir expects a folder, not an empty text\n");
    return 2;
  }
  options.dataDir = dataDir;
  options.console = !noConsole;
  if (options.autoplayTour) options.autoplay = true;

  Numbers numbers;
  // Asks whether the option was given, not what it holds, so seed 0 is a real seed and differs
  // from no seed at all.
  if (*seedOption) options.seed = numbers.Whole<uint64_t>("--seed", seed, 0, std::numeric_limits<uint64_t>::max());
  if (*fpsOption) options.fps = numbers.Whole<int>("--fps", fps, 1, kMaxFps);
  if (*framesOption) {
    options.frames = numbers.Whole<int>("--frames", frames, 0, std::numeric_limits<int>::max()).value_or(-1);
  }
  // The screenshot may be taken at 0 seconds, so the lower bound is included here, unlike for the
  // length of a simulation.
  if (*afterOption) {
    options.screenshotAfter = static_cast<float>(numbers.Seconds("--after", after, 0, false, kMaxSeconds).value_or(0));
  }
  // Converted only when simulate was chosen: for other commands the text is empty and would be
  // refused.
  if (*simulate) {
    simulation.seconds = static_cast<float>(numbers.Seconds("--seconds", seconds, 0, true, kMaxSeconds).value_or(0));
  }
  int iconPixels = 0;
  if (*icon) iconPixels = numbers.Whole<int>("icon size", iconSize, 16, 1024).value_or(0);
  // Port 0 is a valid choice, so the fallback of 0 below does not mark a fault. Only Failed tells
  // the two apart.
  int port = DevServer::kDefaultPort;
  if (*portOption) port = numbers.Whole<int>("--port", servePort, 0, 65535).value_or(0);
  // The one gate for all conversions above. A new number option must be converted before this
  // line, or its placeholder would be used as if the user had typed it.
  if (numbers.Failed()) return 2;
  // The parser has already refused other names, so if none of these match, no provider was given
  // and options.ads is left as it was.
  if (ads == "noop") options.ads = AdsProvider::Noop;
  if (ads == "demo") options.ads = AdsProvider::Demo;
  if (ads == "network") options.ads = AdsProvider::Applovin;
  // Comes before ReadExec, so without --dev no command file is opened.
  if (!exec.empty() && !options.dev) {
    std::fprintf(stderr, "gobble: the command shell exists in development builds (--dev)\n");
    return 2;
  }
  if (!ReadExec(exec, options)) return 2;
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the URL.
  if (!options.serverUrl.empty() && options.serverUrl.rfind("http://", 0) != 0 &&
      options.serverUrl.rfind("https://", 0) != 0) {
    std::fprintf(stderr, "gobble: --server expects an http:// or https:// URL, not \"%s\"\n",
                 options.serverUrl.c_str());
    return 2;
  }

  // After the parse this list holds only the subcommands that were actually given. An empty list
  // means the game itself, which may be recorded, as may a simulation.
  if (!options.recordPath.empty() && !app.get_subcommands().empty() && !*simulate) {
    std::fprintf(stderr, "gobble: --record records the game or a simulation, not %s\n",
                 app.get_subcommands().front()->get_name().c_str());
    return 2;
  }
  if (!options.recordPath.empty() && !options.serverUrl.empty()) {
    // Server replies arrive when the network says, not on a frame a replay could repeat.
    std::fprintf(stderr, "gobble: a recording cannot hold a server's replies; record without --server\n");
    return 2;
  }

  // Stands after the checks, so a faulty option still ends with exit code 2, and before the tools,
  // so --version together with a subcommand runs nothing.
  if (version) return PrintVersion(options);
  // The icon is drawn without the content, so this works even where no assets folder can be found.
  if (*icon) return WriteIcon(iconPixels, iconPath);
  // Reads the data folder only: no content needed.
  if (*analytics) {
    const std::filesystem::path dir =
        options.dataDir.empty() ? engine::Paths::DataDir() : std::filesystem::path(options.dataDir);
    return AnalyticsSummary::Run(dir, std::cout, std::cerr);
  }
  if (*serve) return DevServer::Run(port);
  // Every command below needs the content. A missing folder counts as a failed run, not as a wrong
  // command line, hence 1 and not 2.
  if (!ResolveAssets(options)) return 1;

  if (*gallery) return GameLauncher::RunGallery(options, galleryPath);
  if (*checkData) return GameLauncher::RunCheckData(options);
  if (*tour) {
    tourOptions.assetsDir = options.assetsDir;
    // Copied only when given, so the tour's own default seed stays otherwise.
    if (options.seed) tourOptions.seed = *options.seed;
    tourOptions.width = options.windowWidth;
    tourOptions.height = options.windowHeight;
    tourOptions.fps = options.fps;
    tourOptions.traceEventsPath = options.traceEventsPath;
    tourOptions.ads = options.ads;
    return Tour::Run(tourOptions);
  }
  // Only these options reach a replay. Seed, frame rate and window size from the command line are
  // not handed on.
  if (*replay) {
    replayOptions.assetsDir = options.assetsDir;
    replayOptions.headless = options.headless;
    replayOptions.screenshotPath = options.screenshotPath;
    replayOptions.screenshotAfter = options.screenshotAfter;
    replayOptions.traceEventsPath = options.traceEventsPath;
    return GameLauncher::RunReplay(replayOptions);
  }
  // Passes on the path of the running program and the command as typed, which the report shows so
  // that the run can be repeated.
  if (*balance) {
    if (*gamesOption) balanceOptions.games = balanceGames;
    balanceOptions.assetsDir = options.assetsDir;
    balanceOptions.ads = ads;
    // The frame rate is copied only when given, whereas simulate below receives the optional
    // itself and can tell whether one was set.
    if (options.fps) balanceOptions.fps = *options.fps;
    balanceOptions.program = engine::Paths::Executable();
    balanceOptions.command = Typed(argc, argv);
    return Balance::Run(balanceOptions, std::cout, std::cerr, stderr);
  }
  if (*simulate) {
    simulation.assetsDir = options.assetsDir;
    simulation.recordPath = options.recordPath;
    simulation.dataDir = options.dataDir;
    simulation.fps = options.fps;
    if (options.seed) simulation.seed = *options.seed;
    simulation.traceEventsPath = options.traceEventsPath;
    simulation.ads = options.ads;
    return GameLauncher::RunSimulation(simulation);
  }
  // Reached only when no subcommand was chosen, so the plain command starts the game.
  return GameLauncher::RunGame(options);
}
