#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kDefaultOpener = "xdg-open";

std::string& Opener() {
  static std::string program = kDefaultOpener;
  return program;
}

// Reads the errno the grandchild reports when exec fails; end of file means exec succeeded
// (the pipe is close-on-exec).
int ReadExecError(int fd) {
  int error = 0;
  ssize_t n;
  do {
    n = ::read(fd, &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// The scheme, lower-cased, when the text starts with one ("HTTPS:" is "https").
std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    const bool allowed = std::isalpha(static_cast<unsigned char>(c)) ||
                         (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
    if (!allowed) return "";
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  if (url.empty() || url.find('\0') != std::string::npos || url.front() == '-') return false;
  const std::string scheme = SchemeOf(url);
  return scheme == "https" || scheme == "http" || scheme == "mailto";
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    // Configuration text decides the URL; a file:, javascript: or custom scheme would hand a
    // local file or another program to the opener.
    Log::Warning(fmt::format("[UrlOpener] refusing to open \"{}\": only https, http and mailto links are opened",
                             url.substr(0, url.find('\0'))));
    return false;
  }
  const std::string program = Opener();
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    Log::Error(fmt::format("[UrlOpener] cannot start {}: {}", program, std::strerror(errno)));
    return false;
  }
  // Fork twice so the opener is adopted by init and never lingers as our zombie.
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execvp(argv[0], argv.data());
      int error = errno;
      (void)!::write(pipeFds[1], &error, sizeof error);
      ::_exit(127);
    }
    if (grandchild < 0) {
      int error = errno;
      (void)!::write(pipeFds[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  if (child < 0) {
    int error = errno;
    ::close(pipeFds[0]);
    Log::Error(fmt::format("[UrlOpener] cannot start {}: {}", program, std::strerror(error)));
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int error = ReadExecError(pipeFds[0]);
  ::close(pipeFds[0]);
  if (error != 0) {
    Log::Error(fmt::format("[UrlOpener] cannot start {}: {}", program, std::strerror(error)));
    return false;
  }
  Log::Info(fmt::format("[UrlOpener] opening {}", url));
  return true;
}

void UrlOpener::SetOpenerProgram(const std::string& program) { Opener() = program.empty() ? kDefaultOpener : program; }

std::string UrlOpener::OpenerProgram() { return Opener(); }

}  // namespace engine
