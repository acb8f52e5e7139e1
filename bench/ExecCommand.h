#pragma once
// Replaces a forked child with `command` (its program path first); the
// child ends with 127 if the program cannot be run.
#include <unistd.h>

#include <string>
#include <vector>

namespace bb::bench {

[[noreturn]] inline void execCommand(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace bb::bench
