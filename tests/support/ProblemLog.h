#pragma once
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace bb::test {

// Collects what the code under test reports through logProblem for as long
// as it lives, then puts the previous sink back.
class ProblemLog {
 public:
  ProblemLog() : _previous(setLogSink([this](std::string_view message) { problems.emplace_back(message); })) {}
  ~ProblemLog() { setLogSink(_previous); }
  ProblemLog(const ProblemLog&) = delete;
  ProblemLog& operator=(const ProblemLog&) = delete;

  std::vector<std::string> problems;

 private:
  LogSink _previous;
};

}  // namespace bb::test
