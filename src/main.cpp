#include <CLI/CLI.hpp>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Gobble Galaxy"};
  int frames = 0;
  bool headless = false;
  app.add_option("--frames", frames, "Run this many frames, then exit");
  app.add_flag("--headless", headless, "No window and no sound");
  CLI11_PARSE(app, argc, argv);
  engine::Log::Info("[Main] Gobble Galaxy");
  return 0;
}
