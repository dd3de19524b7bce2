#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

bool UrlOpener::Open(const std::string& url) {
  if (url.empty() || url.find('\0') != std::string::npos || url.front() == '-') {
    Log::Warning(fmt::format("[UrlOpener] refusing to open \"{}\"", url.substr(0, url.find('\0'))));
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
