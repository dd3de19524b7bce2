#include "engine/prefs/JsonFilePreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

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

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(fs::path path) : _path(std::move(path)) {
  std::error_code ec;
  if (_path.has_parent_path()) {
    fs::create_directories(_path.parent_path(), ec);
    if (ec) Log::Error(fmt::format("[Prefs] cannot create folder {}: {}", _path.parent_path().string(), ec.message()));
  }
  RemoveStaleTemporaries();
  Load();
}

void JsonFilePreferenceStore::RemoveStaleTemporaries() {
  // Left behind only by a write that was killed before its rename.
  const std::string prefix = _path.filename().string() + ".tmp-";
  std::error_code ec;
  fs::directory_iterator it(_path.has_parent_path() ? _path.parent_path() : fs::path("."), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().rfind(prefix, 0) == 0) fs::remove(it->path(), ec);
  }
}

void JsonFilePreferenceStore::Load() {
  std::ifstream in(_path, std::ios::binary);
  if (!in) {
    if (fs::exists(_path)) Log::Error(fmt::format("[Prefs] cannot read {}; starting empty", _path.string()));
    return;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  auto parsed = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    MoveAsideCorrupt("does not parse as JSON");
    return;
  }
  if (!parsed.is_object()) {
    MoveAsideCorrupt(fmt::format("holds a JSON {}, not an object", parsed.type_name()));
    return;
  }
  Values() = std::move(parsed);
}

void JsonFilePreferenceStore::MoveAsideCorrupt(const std::string& reason) {
  // Never overwrite an earlier corrupt copy: two failures in one second get a counter.
  std::string base = _path.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path aside = base;
  for (int n = 1; fs::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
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

void JsonFilePreferenceStore::OnChanged() {
  _dirty = true;
  Write();
}

bool JsonFilePreferenceStore::Save() { return !_dirty || Write(); }

bool JsonFilePreferenceStore::Write() {
  const fs::path folder = _path.parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);

  std::string temp = _path.string() + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error(fmt::format("[Prefs] cannot create a temporary file next to {}: {}", _path.string(), ErrnoText()));
    return false;
  }
  // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole write.
  const std::string text = Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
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
  _dirty = false;
  return true;
}

}  // namespace engine
