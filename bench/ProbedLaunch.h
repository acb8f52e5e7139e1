#pragma once
// Starts a program with the start-up probe preloaded (BB_PROBE_LIBRARY): the
// probe writes its marks to the pipe whose read end comes back.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ExecCommand.h"

namespace bb::bench {

struct ProbedChild {
  pid_t pid = -1;
  int marks = -1;  // read end of the probe's pipe
};

// The child's stdout and stderr go to `log` (both), or stderr alone to
// /dev/null when `log` is empty.
inline ProbedChild launchProbed(const std::vector<std::string>& command, const std::string& log = {}) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("BB_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
    setenv("LD_PRELOAD", BB_PROBE_LIBRARY, 1);
    if (log.empty()) {
      const int devNull = open("/dev/null", O_WRONLY);
      if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    } else {
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
      }
    }
    execCommand(command);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

}  // namespace bb::bench
