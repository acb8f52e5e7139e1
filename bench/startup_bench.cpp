// Start-up of the windowed game, timed from outside: runs a program a number
// of times with the start-up probe preloaded and reports, in milliseconds
// from the moment the process was started, when it reached the video
// start, the window, the renderer and the first present (the first frame
// on screen), plus the peak resident memory of the runs.
//
//   bench_startup [--runs N] [--level N] [-- PROGRAM ARGS...]
//
// Without a program it runs this build's game on its splash scene (with
// --level, on that level) for one frame, taking turns with
// bench_startup_reference (SDL, a window and its GL renderer, nothing of
// ours) presenting a cleared frame, and with it drawing a full-screen
// image, and reports what the game adds to each.
// Needs a display (Xvfb will do) or SDL_VIDEODRIVER=offscreen.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProbedLaunch.h"

namespace {

using bb::bench::launchProbed;
using bb::bench::ProbedChild;

constexpr useconds_t kSettleMicroseconds = 300000;

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
  std::map<std::string, double> firstMs;  // each mark's first time, ms after the start
  long peakKb = 0;
  int status = 0;
};

Run runOnce(const std::vector<std::string>& command) {
  const long long start = nowNs();
  const ProbedChild child = launchProbed(command);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(child.marks, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(child.marks);
  Run run;
  rusage usage{};
  wait4(child.pid, &run.status, 0, &usage);
  run.peakKb = usage.ru_maxrss;
  std::istringstream lines(text);
  std::string name;
  long long ns = 0;
  while (lines >> name >> ns) run.firstMs.emplace(name, static_cast<double>(ns - start) / 1e6);
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The marks of every run of one program, and its peak memory.
struct Series {
  std::vector<std::string> command;
  std::map<std::string, std::vector<double>> times;
  std::vector<double> peaksMb;

  bool add() {
    const Run run = runOnce(command);
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
      std::fprintf(stderr, "%s failed (status %d)\n", command[0].c_str(), run.status);
      return false;
    }
    for (const auto& [name, ms] : run.firstMs) times[name].push_back(ms);
    peaksMb.push_back(static_cast<double>(run.peakKb) / 1024.0);
    return true;
  }
  double medianOf(const char* mark) const {
    auto it = times.find(mark);
    return it == times.end() ? 0 : median(it->second);
  }
  void print() const {
    std::string name = std::filesystem::path(command[0]).filename().string();
    for (size_t i = 1; i < command.size() && i < 3; ++i) name += " " + command[i];
    std::printf("%s: %zu runs, median ms after the process started (first time each point is reached):\n", name.c_str(),
                peaksMb.size());
    const char* marks[] = {"loaded",     "video_init_begin", "video_init_end", "window_begin",
                           "window_end", "renderer_end",     "present_begin",  "present_end"};
    for (const char* m : marks) {
      auto it = times.find(m);
      if (it == times.end()) continue;
      const auto [lo, hi] = std::minmax_element(it->second.begin(), it->second.end());
      std::printf("  %-18s %8.1f   (min %.1f, max %.1f)\n", m, median(it->second), *lo, *hi);
    }
    const auto [lo, hi] = std::minmax_element(peaksMb.begin(), peaksMb.end());
    std::printf("  peak RSS: median %.1f MB (min %.1f, max %.1f)\n", median(peaksMb), *lo, *hi);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  std::string level;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--level" && i + 1 < argc) {
      level = argv[++i];
    } else if (a == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else {
      std::fprintf(stderr, "usage: bench_startup [--runs N] [--level N] [-- PROGRAM ARGS...]\n");
      return 2;
    }
  }

  std::vector<Series> series;
  if (command.empty()) {
    // The player's own progress is left alone.
    const std::string store = (std::filesystem::temp_directory_path() / "bench_startup.db").string();
    std::vector<std::string> game{BB_GAME_PROGRAM, "--scene", "splash", "--frames", "1", "--store", store};
    if (!level.empty()) game = {BB_GAME_PROGRAM, "--level", level, "--frames", "1", "--store", store};
    series.push_back({game});
    series.push_back({{BB_REFERENCE_PROGRAM}});
    series.push_back({{BB_REFERENCE_PROGRAM, "--picture"}});
  } else {
    series.push_back({command});
  }
  // Taking turns spreads whatever else the machine is doing over both. Each
  // run waits a moment first: the display server is still tearing the last
  // run's window down for a while after it exits, and a program that
  // connects sooner than another would wait for that longer.
  for (int i = 0; i < runs; ++i) {
    for (Series& s : series) {
      usleep(kSettleMicroseconds);
      if (!s.add()) return 1;
    }
  }
  for (const Series& s : series) s.print();
  for (size_t i = 1; i < series.size(); ++i) {
    std::printf("over a window that %s, the game adds %.1f ms to the first present and %.1f MB to the peak RSS\n",
                i == 1 ? "clears" : "draws a full-screen image",
                series[0].medianOf("present_end") - series[i].medianOf("present_end"),
                median(series[0].peaksMb) - median(series[i].peaksMb));
  }
  return 0;
}
