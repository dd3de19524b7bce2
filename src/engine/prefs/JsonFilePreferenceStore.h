#pragma once
// The desktop preference store: one JSON object in a file, rewritten after every change.
//
// Each write goes to a temporary file in the same folder, is synced, renamed over the old
// file and the folder is synced, so a crash or power loss leaves either the old or the new
// file, never a torn one. A file that does not hold a JSON object is moved aside as
// "<name>.corrupt-<unix time>" (kept for inspection, never deleted) and the store starts
// empty. Values of kinds this store does not write (floats, booleans, ...) are kept as
// they are and written back unchanged.

#include <filesystem>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

class JsonFilePreferenceStore : public MemoryPreferenceStore {
 public:
  explicit JsonFilePreferenceStore(std::filesystem::path path);

  const std::filesystem::path& GetPath() const { return _path; }
  // Retries a write that failed earlier (full disk, read-only folder). True when the file
  // on disk holds what memory holds.
  bool Save() override;

 protected:
  void OnChanged() override;

 private:
  void RemoveStaleTemporaries();
  void Load();
  void MoveAsideCorrupt(const std::string& reason);
  bool Write();

  std::filesystem::path _path;
  bool _dirty = false;
};

}  // namespace engine
