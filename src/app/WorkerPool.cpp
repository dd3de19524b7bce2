/*
 * Runs many command lines of one program as child processes, a limited number at a time, and
 * gathers their output and exit codes. Run fills free slots through Spawn, polls the pipes, lets
 * Drain collect the bytes, and reaps a child once both its pipes have closed. It all happens on
 * the calling thread, so a slow callback holds up the reading. Results arrive in order of
 * finishing; the index tells which run each belongs to.
 */
#include "app/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr size_t kErrKept = 4096;
constexpr int kTickMs = 250;

// One child in flight. A descriptor of -1 means that its pipe is closed; poll skips negative
// descriptors.
struct Running {
  size_t index = 0;
  pid_t pid = -1;
  int out = -1;
  int err = -1;
  WorkerResult result;
};

// Reads what is there; false at end of file or on an error.
bool Drain(int fd, std::string& into, size_t keep) {
  char buffer[16384];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (n <= 0) return false;
  into.append(buffer, static_cast<size_t>(n));
  // Keeps the tail, where the final error usually stands: 5000 bytes with a limit of 4096 lose the
  // first 904. A limit of 0 keeps everything.
  if (keep && into.size() > keep) into.erase(0, into.size() - keep);
  return true;
}

bool Spawn(const std::filesystem::path& program, const std::vector<std::string>& args, Running& r) {
  int out[2], err[2];
  // Close-on-exec keeps these ends out of children started later; one holding a write end would
  // delay end of file here. The dup2 copies made below do not carry the flag.
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<std::string> argv0{program.filename().string()};
  argv0.insert(argv0.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once argv0 is complete, as growing it could move the strings.
  for (auto& a : argv0) argv.push_back(a.data());
  argv.push_back(nullptr);
  // posix_spawn returns the error number instead of setting errno.
  const int failed = ::posix_spawn(&r.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (failed != 0) {
    ::close(out[0]);
    ::close(err[0]);
    r.result.err = "cannot start " + program.string() + ": " + std::strerror(failed);
    return false;
  }
  r.out = out[0];
  r.err = err[0];
  return true;
}

int Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a child ended by SIGTERM, 15, gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

WorkerPool::WorkerPool(std::filesystem::path program, int processes)
    : _program(std::move(program)), _processes(std::max(1, processes)) {}

// hardware_concurrency may return 0 when the count is unknown.
int WorkerPool::DefaultProcesses() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

bool WorkerPool::Run(const std::vector<std::vector<std::string>>& runs,
                     const std::function<bool(size_t, const WorkerResult&)>& done, const std::function<void()>& tick) {
  std::vector<Running> running;
  size_t next = 0;
  bool go = true;
  bool started = true;
  while (go && (next < runs.size() || !running.empty())) {
    while (go && next < runs.size() && static_cast<int>(running.size()) < _processes) {
      Running r;
      r.index = next++;
      if (!Spawn(_program, runs[r.index], r)) {
        started = false;
        done(r.index, r.result);
        go = false;
        break;
      }
      running.push_back(std::move(r));
    }
    if (running.empty()) break;
    std::vector<pollfd> fds;
    for (const Running& r : running) {
      fds.push_back({r.out, r.out >= 0 ? short(POLLIN) : short(0), 0});
      fds.push_back({r.err, r.err >= 0 ? short(POLLIN) : short(0), 0});
    }
    // Waits at most 250 ms, so tick is called even while the children are silent. After EINTR
    // revents are still 0 and nothing is read.
    const int ready = ::poll(fds.data(), fds.size(), kTickMs);
    if (ready < 0 && errno != EINTR) break;
    for (size_t i = 0; i < running.size(); ++i) {
      Running& r = running[i];
      if (r.out >= 0 && (fds[2 * i].revents & (POLLIN | POLLHUP | POLLERR)) && !Drain(r.out, r.result.out, 0)) {
        ::close(r.out);
        r.out = -1;
      }
      if (r.err >= 0 && (fds[2 * i + 1].revents & (POLLIN | POLLHUP | POLLERR)) &&
          !Drain(r.err, r.result.err, kErrKept)) {
        ::close(r.err);
        r.err = -1;
      }
    }
    for (auto it = running.begin(); it != running.end();) {
      if (it->out >= 0 || it->err >= 0) {
        ++it;
        continue;
      }
      it->result.exitCode = Reap(it->pid);
      const bool keepGoing = done(it->index, it->result);
      // Once done returns false nothing new starts, but children already finished in this pass are
      // still reported.
      go = go && keepGoing;
      it = running.erase(it);
    }
    if (tick) tick();
  }
  // Stopped early: the runs still going are ours to end.
  for (Running& r : running) {
    ::kill(r.pid, SIGTERM);
    if (r.out >= 0) ::close(r.out);
    if (r.err >= 0) ::close(r.err);
    // Waiting avoids leaving a zombie; these runs are never passed to done.
    Reap(r.pid);
  }
  // False only when a child could not be started; a stop asked for by done still returns true.
  return started;
}
