#pragma once
// The `gobble` command line: the game's options, the tools as subcommands, and the exit
// codes 0 (done), 1 (the run failed), 2 (the command line is wrong). An option of the game
// is accepted before or after a subcommand.

class CommandLine {
 public:
  static int Run(int argc, char** argv);
};
