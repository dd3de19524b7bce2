#pragma once
// Starts the engine the way the command line asked and runs the game or a tool.
// Every failure prints one line saying what was wrong and returns non-zero.

#include <string>

#include "app/LaunchOptions.h"
#include "app/Replay.h"
#include "app/Simulation.h"

namespace engine {
class FolderLock;
}

class GameLauncher {
 public:
  static int RunGame(const LaunchOptions& options);
  static int RunGallery(const LaunchOptions& options, const std::string& outPath);
  static int RunCheckData(const LaunchOptions& options);
  static int RunSimulation(const SimulationOptions& options);
  static int RunReplay(const ReplayOptions& options);

 private:
  // The assets folder, data folder (locked for this run when no other game holds it),
  // preference store, seed and development flag; the store and the seed go to the engine in use.
  static bool PrepareEnvironment(const LaunchOptions& options, engine::FolderLock& dataLock);
};
