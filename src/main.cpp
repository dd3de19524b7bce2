// gobble: plays the game; subcommands run the tools.

#include "app/CommandLine.h"

int main(int argc, char** argv) { return CommandLine::Run(argc, argv); }
