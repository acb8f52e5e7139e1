/*
 * Runs work in a forked child that sends numbers up a pipe, and lets the parent wait for them,
 * kill the child and read what is left.
 */
#include "support/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bb::test {

KilledChild::KilledChild(const std::function<void(int reportFd)>& work) {
  int fds[2];
  if (pipe(fds) != 0) return;
  _pid = fork();
  if (_pid == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(1);
  }
  // The parent must drop its copy of the write end. Otherwise read() would never see end of file
  // once the child is dead, and lastReported() would block forever.
  close(fds[1]);
  if (_pid < 0) {
    close(fds[0]);
    return;
  }
  _reports = fds[0];
}

KilledChild::~KilledChild() {
  if (_pid > 0) kill();
  if (_reports >= 0) close(_reports);
}

int32_t KilledChild::awaitReports(int count, int32_t fallback) {
  int32_t value = 0;
  for (int i = 0; i < count && read(_reports, &value, sizeof value) == sizeof value; ++i) fallback = value;
  return fallback;
}

bool KilledChild::kill() {
  if (_pid <= 0) return false;
  ::kill(_pid, SIGKILL);
  int status = 0;
  const bool reaped = waitpid(_pid, &status, 0) == _pid;
  _pid = -1;
  return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int32_t KilledChild::lastReported(int32_t fallback) {
  int32_t value = 0;
  while (read(_reports, &value, sizeof value) == sizeof value) fallback = value;
  return fallback;
}

}  // namespace bb::test
