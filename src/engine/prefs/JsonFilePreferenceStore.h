#pragma once
// The desktop preference store: one JSON object in a file, rewritten after every change.
//
// Each write goes to a temporary file in the same folder, is synced, renamed over the old
// file and the folder is synced, so a crash or power loss leaves either the old or the new
// file, never a torn one. Syncing can take from a millisecond to half a second, so the
// writes run on a thread of the store's own: a change hands over the whole new text at
// once, changes made while a write is running are written together after it, Save() waits
// for what was handed over, and the store finishes its writes before it goes. Temporary
// files carry the writer's process id; only those of processes that are gone are cleaned
// up, never one another running game is writing.
//
// A file that does not hold a JSON object, or holds one past the reader's limits (nesting,
// size), is moved aside as "<name>.corrupt-<unix time>" (kept for inspection, never
// deleted) and the store starts empty. A file that exists but cannot be read (no
// permission, not a regular file: a folder, a FIFO, a device) is never written over: the
// store keeps its values in memory for the run, says so once in the log, and leaves the
// file alone. Values of kinds this store does not write (floats, booleans, ...) are kept as
// they are and written back unchanged.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
  ~JsonFilePreferenceStore() override;

  // Waits for the writes handed over so far and retries one that failed (full disk,
  // read-only folder). True when the file on disk holds what memory holds.
  bool Save() override;
  bool Persists() const override;

  // "<name>.tmp-<pid>-": the start of this process's temporary file names.
  static std::string TemporaryPrefix(const std::filesystem::path& path);

 protected:
  void OnChanged() override;

 private:
  void RemoveStaleTemporaries();
  void Load();
  void KeepInMemory(const std::string& reason);
  void SetAside(const std::string& reason);
  std::string Text() const;
  bool Write(const std::string& text);
  void Hand(std::string text);
  void WriteBehind();

  std::filesystem::path _path;
  bool _writable;
  bool _dirty = false;  // a change the store cannot write (read-only or unreadable)

  // Between the game's thread and the writer: the newest text not yet taken, and the
  // numbers of the last text handed over and of the last one on disk.
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _done;
  std::optional<std::string> _pending;
  uint64_t _handed = 0;
  uint64_t _pendingNumber = 0;
  uint64_t _written = 0;
  bool _writing = false;
  bool _failed = false;
  bool _stopping = false;
  std::thread _writer;  // started by the first change
};

}  // namespace engine
