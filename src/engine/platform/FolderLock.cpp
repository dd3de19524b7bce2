/*
 * Holds the lock through one open file descriptor: a value of 0 or more means locked, -1 means
 * not. Taking, moving and releasing the lock all keep that field in step, so exactly one object
 * owns a descriptor and its destructor lets go.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock::~FolderLock() { Unlock(); }

// The source is left at -1, so its destructor cannot release the lock that has moved here.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _busy(other._busy), _error(std::move(other._error)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Unlock();
    _fd = std::exchange(other._fd, -1);
    _busy = other._busy;
    _error = std::move(other._error);
  }
  return *this;
}

bool FolderLock::TryLock(const std::filesystem::path& folder) {
  // Any lock already held is given up first, even when the new attempt then fails.
  Unlock();
  _busy = false;
  _error.clear();
  const std::filesystem::path file = folder / kFileName;
  // Close-on-exec, so the URL opener's child never carries the lock past our exit.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    _error = std::string("cannot open ") + file.string() + ": " + std::strerror(errno);
    return false;
  }
  int result;
  // A signal can interrupt flock; that is no answer about the lock, so it is asked again.
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved because close may overwrite errno before it is examined.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      _busy = true;
      _error = "another process holds " + file.string();
    } else {
      _error = std::string("cannot lock ") + file.string() + ": " + std::strerror(error);
    }
    return false;
  }
  _fd = fd;
  return true;
}

void FolderLock::Unlock() {
  if (_fd < 0) return;
  ::flock(_fd, LOCK_UN);
  ::close(_fd);
  _fd = -1;
}

}  // namespace engine
