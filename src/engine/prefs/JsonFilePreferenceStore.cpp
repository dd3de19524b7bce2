#include "engine/prefs/JsonFilePreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/JsonReader.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A temporary file without a process id in its name comes from an older game; it is taken
// for stale once no write could still be running on it.
constexpr auto kUnownedTemporaryAge = std::chrono::minutes(10);

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string ErrnoText(int error = errno) { return std::strerror(error); }

// Reads at most `limit` + 1 bytes, so a file that grows while it is read is still caught.
std::optional<std::string> ReadUpTo(int fd, size_t limit, int& error) {
  std::string text;
  char chunk[64 * 1024];
  while (text.size() <= limit) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(chunk, static_cast<size_t>(n));
  }
  return text;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::optional<pid_t> OwnerOf(std::string_view rest) {
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (ec != std::errc() || end != rest.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// A store finishes its writes before it goes, so a file of this very process is a leftover
// of an earlier process that had the same id.
bool IsWriting(pid_t pid) { return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(fs::path path, Access access)
    : _path(std::move(path)), _writable(access == Access::ReadWrite) {
  if (_writable) {
    std::error_code ec;
    if (_path.has_parent_path()) {
      fs::create_directories(_path.parent_path(), ec);
      if (ec)
        Log::Error(fmt::format("[Prefs] cannot create folder {}: {}", _path.parent_path().string(), ec.message()));
    }
    RemoveStaleTemporaries();
  }
  Load();
}

std::string JsonFilePreferenceStore::TemporaryPrefix(const fs::path& path) {
  return path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
}

void JsonFilePreferenceStore::RemoveStaleTemporaries() {
  // Left behind by a write that was killed before its rename; another game on the same
  // folder may be in the middle of one, so only the files of processes that are gone go.
  const std::string prefix = _path.filename().string() + ".tmp-";
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  fs::directory_iterator it(_path.has_parent_path() ? _path.parent_path() : fs::path("."), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code ignored;
    if (std::optional<pid_t> owner = OwnerOf(std::string_view(name).substr(prefix.size()))) {
      if (IsWriting(*owner)) continue;
    } else {
      auto written = fs::last_write_time(it->path(), ignored);
      if (ignored || now - written < kUnownedTemporaryAge) continue;
    }
    fs::remove(it->path(), ignored);
  }
}

void JsonFilePreferenceStore::Load() {
  // Non-blocking, so a FIFO put in the file's place cannot stall the start; what was
  // opened is checked before a byte is read.
  int fd = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return;  // the first start
    KeepInMemory(ErrnoText(error));
    return;
  }
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    const std::string reason = known ? std::string("it is ") + KindOf(info.st_mode) : ErrnoText();
    ::close(fd);
    KeepInMemory(reason);
    return;
  }
  int error = 0;
  std::optional<std::string> text = ReadUpTo(fd, JsonReader::kMaxBytes, error);
  ::close(fd);
  if (!text) {
    KeepInMemory(ErrnoText(error));
    return;
  }
  nlohmann::json parsed;
  try {
    parsed = JsonReader::Parse(*text);
  } catch (const JsonReadError& e) {
    SetAside(fmt::format("cannot be read as JSON ({})", e.what()));
    return;
  }
  if (!parsed.is_object()) {
    SetAside(fmt::format("holds a JSON {}, not an object", parsed.type_name()));
    return;
  }
  Values() = std::move(parsed);
}

void JsonFilePreferenceStore::KeepInMemory(const std::string& reason) {
  _writable = false;
  Log::Error(
      fmt::format("[Prefs] cannot read the preference file {}: {}; preferences stay in memory for this run "
                  "and the file is left as it is",
                  _path.string(), reason));
}

void JsonFilePreferenceStore::SetAside(const std::string& reason) {
  if (!_writable) {
    Log::Warning(fmt::format("[Prefs] preference file {} {}; starting from defaults and leaving it as it is",
                             _path.string(), reason));
    return;
  }
  // Never overwrite an earlier corrupt copy: two failures in one second get a counter.
  std::string base = _path.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path aside = base;
  std::error_code ec;
  for (int n = 1; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n) {
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(_path, aside, ec);
  if (ec) {
    // The broken file stays where it is; the first write replaces it, so say so loudly.
    Log::Error(fmt::format("[Prefs] preference file {} {} and cannot be moved to {}: {}; starting from defaults",
                           _path.string(), reason, aside.string(), ec.message()));
    return;
  }
  Log::Warning(fmt::format("[Prefs] preference file {} {}; moved it to {} and starting from defaults", _path.string(),
                           reason, aside.string()));
}

JsonFilePreferenceStore::~JsonFilePreferenceStore() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  // The writer drains what was handed over first.
  if (_writer.joinable()) _writer.join();
}

void JsonFilePreferenceStore::OnChanged() {
  if (!_writable) {
    _dirty = true;
    return;
  }
  Hand(Text());
}

std::string JsonFilePreferenceStore::Text() const {
  // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole write.
  return Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonFilePreferenceStore::Hand(std::string text) {
  {
    std::lock_guard lock(_mutex);
    _pending = std::move(text);
    _pendingNumber = ++_handed;
    if (!_writer.joinable()) _writer = std::thread([this] { WriteBehind(); });
  }
  _wake.notify_one();
}

void JsonFilePreferenceStore::WriteBehind() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _pending || _stopping; });
    if (!_pending) return;
    std::string text = std::move(*_pending);
    const uint64_t number = _pendingNumber;
    _pending.reset();
    _writing = true;
    lock.unlock();
    const bool ok = Write(text);
    lock.lock();
    _writing = false;
    _failed = !ok;
    if (ok) _written = number;
    _done.notify_all();
  }
}

bool JsonFilePreferenceStore::Save() {
  if (!_writable) return !_dirty;
  std::unique_lock lock(_mutex);
  _done.wait(lock, [this] { return !_pending && !_writing; });
  if (_written == _handed) return true;
  // The last write failed: try again now, with what memory holds now.
  lock.unlock();
  const bool ok = Write(Text());
  lock.lock();
  _failed = !ok;
  if (ok) _written = _handed;
  return ok;
}

bool JsonFilePreferenceStore::Persists() const {
  if (!_writable) return false;
  std::lock_guard lock(_mutex);
  return !_failed;
}

bool JsonFilePreferenceStore::Write(const std::string& text) {
  const fs::path folder = _path.parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);

  std::string temp = (folder / (TemporaryPrefix(_path) + "XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error(fmt::format("[Prefs] cannot create a temporary file next to {}: {}", _path.string(), ErrnoText()));
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  std::string failure = ok ? "" : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), _path.c_str()) != 0) {
    ok = false;
    failure = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error(fmt::format("[Prefs] cannot write {}: {}; the change is kept in memory only", _path.string(), failure));
    return false;
  }
  if (!SyncFolder(folder)) {
    Log::Warning(fmt::format("[Prefs] cannot sync folder of {}: {}", _path.string(), ErrnoText()));
  }
  return true;
}

}  // namespace engine
