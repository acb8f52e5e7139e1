// The game beside two other open-source brick-breaking games, measured the
// way a player meets each, in one run, taking turns:
//  - first present: ms from the process start to its first frame on screen;
//  - idle menu: the share of a core the program takes on its start screen;
//  - in play: process CPU (all threads) per presented frame;
//  - ours paused (Escape) in play: the share of a core, as for the menu;
//  - peak RSS.
// Presents are counted by the start-up probe (preloaded), CPU and memory are
// read from /proc. The other games are driven into play with xdotool.
//
//   bench_peers [--rounds N] [--idle-seconds S] [--play-seconds S] [--level N]
//
// --level: the level ours plays (default 5; the others play their first).
//
// Needs an X display (bench/peers.sh starts Xvfb at 1280x720 and runs this)
// and, installed beforehand, the Debian packages lbreakouthd, sdl-ball and
// xdotool; nothing is installed here. A program that is missing is left out;
// each one's output goes to bench_peers-NAME.log in the temporary folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProbedLaunch.h"

namespace {

using bb::bench::launchProbed;
using bb::bench::ProbedChild;

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// One program under the probe: its start, its presents, its CPU and memory.
class Watched {
 public:
  // The program's output goes to `log`.
  Watched(const std::vector<std::string>& command, const std::string& log) {
    _start = nowNs();
    const ProbedChild child = launchProbed(command, log);
    _pid = child.pid;
    _marks = child.marks;
    fcntl(_marks, F_SETFL, O_NONBLOCK);
  }
  ~Watched() {
    kill(_pid, SIGTERM);
    for (int i = 0; i < 40 && waitpid(_pid, nullptr, WNOHANG) == 0; ++i) usleep(50000);
    if (waitpid(_pid, nullptr, WNOHANG) == 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    close(_marks);
  }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  // Reads the probe's marks for `seconds` (or until the first present).
  void watch(double seconds, bool untilFirstPresent = false) {
    const long long end = nowNs() + static_cast<long long>(seconds * 1e9);
    while (nowNs() < end && !(untilFirstPresent && _firstPresentNs)) {
      pollfd p{_marks, POLLIN, 0};
      poll(&p, 1, 20);
      char buffer[4096];
      for (ssize_t n; (n = read(_marks, buffer, sizeof buffer)) > 0;) _pending.append(buffer, static_cast<size_t>(n));
      for (size_t eol; (eol = _pending.find('\n')) != std::string::npos; _pending.erase(0, eol + 1)) {
        std::istringstream line(_pending.substr(0, eol));
        std::string name;
        long long ns = 0;
        line >> name >> ns;
        if (name != "present_end") continue;
        ++_presents;
        if (!_firstPresentNs) _firstPresentNs = ns;
      }
    }
  }
  double firstPresentMs() const { return _firstPresentNs ? static_cast<double>(_firstPresentNs - _start) / 1e6 : 0; }
  long presents() const { return _presents; }
  // User and system CPU of all threads so far, ms.
  double cpuMs() const {
    std::ifstream stat("/proc/" + std::to_string(_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i >= 14) ticks += std::stod(field);
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  double peakMiB() const {
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
  }
  bool running() const { return waitpid(_pid, nullptr, WNOHANG) == 0; }

 private:
  pid_t _pid = -1;
  int _marks = -1;
  long long _start = 0;
  long long _firstPresentNs = 0;
  long _presents = 0;
  std::string _pending;
};

struct Settings {
  int rounds = 3;
  double idleSeconds = 5;
  double playSeconds = 10;
  int level = 5;
};

// What a subject's run gives, by figure name; none when it could not run.
using Figures = std::map<std::string, double>;
using Outcome = std::optional<Figures>;

std::string logPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("bench_peers-" + name + ".log")).string();
}

// Waits for the first frame; false (said) when none came.
bool shown(Watched& w, const std::string& name) {
  w.watch(10, true);
  if (w.firstPresentMs() > 0) return true;
  std::fprintf(stderr, "%s showed no frame within 10 s: round left out (its output: %s)\n", name.c_str(),
               logPath(name).c_str());
  return false;
}

// CPU share and present rate over the next `seconds`, calling `eachSecond`
// (if any) at the start of every second.
void measure(Watched& w, double seconds, Figures& out, const std::string& prefix,
             const std::function<void()>& eachSecond = {}) {
  const double cpu = w.cpuMs();
  const long presents = w.presents();
  const long long t0 = nowNs();
  for (double t = 0; t < seconds; t += 1) {
    if (eachSecond) eachSecond();
    w.watch(std::min(1.0, seconds - t));
  }
  const double wall = static_cast<double>(nowNs() - t0) / 1e6;
  const double used = w.cpuMs() - cpu;
  const long shown = w.presents() - presents;
  out[prefix + "% of a core"] = 100 * used / wall;
  out[prefix + "presents/s"] = static_cast<double>(shown) * 1000 / wall;
  if (shown > 0) out[prefix + "CPU ms/present"] = used / static_cast<double>(shown);
}

void xdo(const std::string& args) {
  if (std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) != 0)
    std::fprintf(stderr, "xdotool %s failed\n", args.c_str());
}

struct Subject {
  std::string name;
  Outcome (*run)(const Settings&);
};

std::string scratchStore() { return (std::filesystem::temp_directory_path() / "bench_peers.db").string(); }

Outcome runOurs(const Settings& s) {
  Figures f;
  {
    // The default start: the splash, then the title menu at rest.
    Watched menu({BB_GAME_PROGRAM, "--store", scratchStore()}, logPath("brickbreaker"));
    if (!shown(menu, "brickbreaker")) return std::nullopt;
    f["first present ms"] = menu.firstPresentMs();
    menu.watch(4);  // past the splash
    measure(menu, s.idleSeconds, f, "idle menu ");
    f["peak RSS MiB (default start)"] = menu.peakMiB();
  }
  Watched play({BB_GAME_PROGRAM, "--level", std::to_string(s.level), "--autoplay", "--store", scratchStore()},
               logPath("brickbreaker"));
  if (!shown(play, "brickbreaker")) return std::nullopt;
  f["level start first present ms"] = play.firstPresentMs();
  play.watch(2);
  measure(play, s.playSeconds, f, "play ");
  f["peak RSS MiB"] = play.peakMiB();
  // Escape pauses: a still screen over the level, which should rest.
  xdo("key Escape");
  play.watch(1);
  measure(play, s.idleSeconds, f, "paused ");
  return f;
}

// The loader ignores a preloaded library in a set-user- or set-group-ID
// program (a game that keeps shared high scores is one): a plain copy of it
// is run instead, which finds its data where the original does.
std::string runnableCopy(const std::string& program) {
  namespace fs = std::filesystem;
  const fs::perms perms = fs::status(program).permissions();
  if ((perms & (fs::perms::set_uid | fs::perms::set_gid)) == fs::perms::none) return program;
  const fs::path copy = fs::temp_directory_path() / ("bench_peers-" + fs::path(program).filename().string());
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  return copy.string();
}

Outcome measurePeer(const std::string& program, const std::vector<std::string>& start, const Settings& s) {
  const std::string name = std::filesystem::path(program).filename().string();
  Watched w({program}, logPath(name));
  if (!shown(w, name)) return std::nullopt;
  Figures f;
  f["first present ms"] = w.firstPresentMs();
  w.watch(4);
  measure(w, s.idleSeconds, f, "idle menu ");
  xdo("mousemove 640 600");
  for (const std::string& step : start) {
    xdo(step);
    w.watch(1.5);
  }
  measure(w, s.playSeconds, f, "play ", [] { xdo("click 1"); });
  f["peak RSS MiB"] = w.peakMiB();
  return f;
}

// A peer: started, measured on its start screen, then driven into a game
// by `start` and kept playing by clicks (each launches a ball that waits).
Outcome runPeer(const std::string& program, const std::vector<std::string>& start, const Settings& s) {
  if (access(program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "%s is not installed: left out\n", program.c_str());
    return std::nullopt;
  }
  const std::string runnable = runnableCopy(program);
  Outcome f = measurePeer(runnable, start, s);
  if (runnable != program) std::filesystem::remove(runnable);
  return f;
}

Outcome runLBreakoutHD(const Settings& s) {
  // Main menu: "New Game", then "Start Original Levels".
  return runPeer("/usr/games/lbreakouthd", {"key Return", "key Return"}, s);
}

Outcome runSdlBall(const Settings& s) {
  // The title screen gives way to the first level on a click.
  return runPeer("/usr/games/sdl-ball", {"click 1"}, s);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      s.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--idle-seconds" && i + 1 < argc) {
      s.idleSeconds = std::max(1.0, std::atof(argv[++i]));
    } else if (a == "--play-seconds" && i + 1 < argc) {
      s.playSeconds = std::max(1.0, std::atof(argv[++i]));
    } else if (a == "--level" && i + 1 < argc) {
      s.level = std::atoi(argv[++i]);
      if (s.level < 1 || s.level > 20) {
        std::fprintf(stderr, "bench_peers: --level takes a level from 1 to 20, not %s\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: bench_peers [--rounds N] [--idle-seconds S] [--play-seconds S] [--level N]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_peers: needs an X display (bench/peers.sh starts one)\n");
    return 2;
  }
  const std::vector<Subject> subjects = {{"ours (level " + std::to_string(s.level) + ", autoplay)", runOurs},
                                         {"LBreakoutHD", runLBreakoutHD},
                                         {"SDL-Ball", runSdlBall}};
  std::map<std::string, std::map<std::string, std::vector<double>>> results;
  // Taking turns spreads whatever else the machine does over all of them.
  for (int round = 0; round < s.rounds; ++round) {
    for (const Subject& subject : subjects) {
      const Outcome f = subject.run(s);
      if (!f) continue;
      for (const auto& [figure, value] : *f) results[subject.name][figure].push_back(value);
    }
  }
  for (const Subject& subject : subjects) {
    auto it = results.find(subject.name);
    if (it == results.end()) continue;
    std::printf("%s: median of %zu rounds (min, max)\n", subject.name.c_str(), it->second.begin()->second.size());
    for (const auto& [figure, values] : it->second) {
      const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
      std::printf("  %-34s %8.1f   (%.1f, %.1f)\n", figure.c_str(), median(values), *lo, *hi);
    }
  }
  return 0;
}
