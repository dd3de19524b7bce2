#pragma once
// An exclusive lock on a folder that one process holds while it uses the folder's files:
// a lock file in the folder, locked with flock. The kernel drops the lock when the
// process ends, however it ends, so a crash never leaves the folder locked.

#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = ".gobble.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;

  // Takes the lock without waiting. False when another process holds it (Busy() is then
  // true) or the lock file cannot be opened (Error() says why).
  bool TryLock(const std::filesystem::path& folder);
  void Unlock();

  bool IsLocked() const { return _fd >= 0; }
  bool Busy() const { return _busy; }
  const std::string& Error() const { return _error; }

 private:
  int _fd = -1;
  bool _busy = false;
  std::string _error;
};

}  // namespace engine
