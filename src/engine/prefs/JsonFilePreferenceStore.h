#pragma once
// The desktop preference store: one JSON object in a file, rewritten after every change.
//
// Each write goes to a temporary file in the same folder, is synced, renamed over the old
// file and the folder is synced, so a crash or power loss leaves either the old or the new
// file, never a torn one. Temporary files carry the writer's process id; only those of
// processes that are gone are cleaned up, never one another running game is writing.
//
// A file that does not hold a JSON object, or holds one past the reader's limits (nesting,
// size), is moved aside as "<name>.corrupt-<unix time>" (kept for inspection, never
// deleted) and the store starts empty. A file that exists but cannot be read (no
// permission, not a regular file: a folder, a FIFO, a device) is never written over: the
// store keeps its values in memory for the run, says so once in the log, and leaves the
// file alone. Values of kinds this store does not write (floats, booleans, ...) are kept as
// they are and written back unchanged.

#include <filesystem>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

class JsonFilePreferenceStore : public MemoryPreferenceStore {
 public:
  // ReadOnly reads the file and never changes anything on disk: for a second game on a
  // data folder that another one owns.
  enum class Access { ReadWrite, ReadOnly };

  explicit JsonFilePreferenceStore(std::filesystem::path path, Access access = Access::ReadWrite);

  const std::filesystem::path& GetPath() const { return _path; }
  // False when changes stay in memory: the store is read-only, or the file could not be read.
  bool IsWritable() const { return _writable; }
  // Retries a write that failed earlier (full disk, read-only folder). True when the file
  // on disk holds what memory holds.
  bool Save() override;

  // "<name>.tmp-<pid>-": the start of this process's temporary file names.
  static std::string TemporaryPrefix(const std::filesystem::path& path);

 protected:
  void OnChanged() override;

 private:
  void RemoveStaleTemporaries();
  void Load();
  void KeepInMemory(const std::string& reason);
  void SetAside(const std::string& reason);
  bool Write();

  std::filesystem::path _path;
  bool _writable;
  bool _dirty = false;
};

}  // namespace engine
