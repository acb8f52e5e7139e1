#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bb::test {

// The built program run as a child process, for what only a whole process
// shows (signals, a real window's start).
class ChildProcess {
 public:
  // `env` entries replace (or, with an empty value, remove) variables of
  // this process's environment.
  ChildProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const size_t eq = entry.find('=');
      merged[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
    }
    for (const auto& [name, value] : env) {
      if (value.empty())
        merged.erase(name);
      else
        merged[name] = value;
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged) envText.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (::posix_spawn(&_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
  }
  ~ChildProcess() {
    if (_pid > 0 && !_status) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return _pid > 0; }
  void signal(int number) const { ::kill(_pid, number); }
  // The wait status once the child ended within `limit`, else nothing (the
  // child is left running, and killed when this object goes).
  std::optional<int> waitFor(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!_status) {
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = status;
        break;
      }
      if (std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return _status;
  }

 private:
  pid_t _pid = -1;
  std::optional<int> _status;
};

}  // namespace bb::test
