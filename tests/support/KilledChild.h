#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>

namespace bb::test {

// The crash harness: a forked child that works (saving, say) and reports
// its progress as 32-bit numbers on a pipe, until the parent kills it with
// SIGKILL at a moment of its choosing. The child never returns into the
// test; if its work ends it exits with 1, which kill() then reports.
class KilledChild {
 public:
  explicit KilledChild(const std::function<void(int reportFd)>& work);
  ~KilledChild();
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  bool started() const { return _pid > 0; }
  // Blocks until `count` more reports came (or the child is gone); answers
  // the last one read, or `fallback` without any.
  int32_t awaitReports(int count, int32_t fallback);
  // SIGKILL and reap: true when the signal ended it, false when the child
  // had stopped on its own.
  bool kill();
  // After kill(): the last number the child reported, or `fallback`.
  int32_t lastReported(int32_t fallback);

 private:
  pid_t _pid = -1;
  int _reports = -1;
};

}  // namespace bb::test
