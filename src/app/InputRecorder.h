#pragma once
// `--record FILE`: writes the recording of this run (Recording.h has the format) while the
// game plays. It sits at the input queue's frame boundary, so it keeps exactly what each
// frame applied, whoever sent it: the window, the autoplay or the simulation's presses.
// Developer command lines (typed into the console or given with --exec) are kept too, with
// the frame they ran after. One recorder per run; it takes over the input queue's frame
// filter.

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Recording.h"

class InputRecorder {
 public:
  using Digest = std::function<uint64_t()>;

  // Throws std::runtime_error when the file cannot be written. Call once the engine (and
  // its window, if any) exists and before the first frame.
  InputRecorder(const std::string& path, const RecordingHeader& header, Digest digest);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Writes the end line with the final digest and closes the file; the destructor does
  // it when nobody did. False when some of the file could not be written (a full disk).
  bool Finish();

  // The header of this run as it starts: seed, content and settings of the assets folder,
  // frame rate, screen, development flag, ad provider choice and the preference store.
  // `fps` is the --fps given, if any.
  static RecordingHeader HeaderForThisRun(const std::string& assetsDir, std::optional<int> fps);

 private:
  void OnFrame(std::vector<engine::InputEvent>& events);
  void Write(const std::string& line);
  void WriteCommands();

  std::string _path;
  std::ofstream _out;
  Digest _digest;
  int64_t _frame = -1;  // the frame count at the last step
  float _dt = -1;
  int _screenWidth = 0;
  int _screenHeight = 0;
  int _commandsId = 0;
  std::vector<std::string> _commands;  // lines of commands run since the last step
  bool _finished = false;
  bool _written = true;
};
