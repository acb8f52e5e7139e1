// Peak resident memory of the windowed game, measured from outside: runs
// level 5 on autoplay, the default start (splash, then the menu) and
// bench_memory_reference (a bare window drawing one image) in turns, and
// reports each one's peak RSS (median, min, max over the runs) and, from
// the last run of each, where its resident memory sat when it was largest,
// by mapping: the heap, anonymous memory (other malloc arenas, thread
// stacks, large allocations), and each library or program file. The game's
// excess over the reference is listed by mapping, largest first.
//
//   bench_memory [--runs N]
//
// Needs a display (Xvfb will do). The player's own progress is left alone.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ExecCommand.h"

namespace {

constexpr useconds_t kSampleMicroseconds = 100000;
constexpr useconds_t kSettleMicroseconds = 300000;

using Mappings = std::map<std::string, double>;  // resident MiB by mapping

// Resident memory of a running process by what is mapped: files by their
// name, anonymous memory together.
Mappings residentByMapping(pid_t pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  Mappings byName;
  std::string name;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind("Rss:", 0) == 0) {
      byName[name] += std::stod(line.substr(4)) / 1024.0;
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
      // "start-end perms offset dev inode [path]"
      const size_t path = line.find_first_of("/[");
      name = path == std::string::npos ? "[anon]" : std::filesystem::path(line.substr(path)).filename().string();
      if (name.rfind("[stack", 0) == 0) name = "[anon]";
    }
  }
  return byName;
}

double total(const Mappings& m) {
  double sum = 0;
  for (const auto& [name, mib] : m) sum += mib;
  return sum;
}

struct Run {
  double peakMiB = 0;
  Mappings largest;  // the sample with the most resident
  bool ok = false;
};

Run runOnce(const std::vector<std::string>& command) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    bb::bench::execCommand(command);
  }
  Run run;
  int status = 0;
  rusage usage{};
  for (;;) {
    Mappings sample = residentByMapping(pid);
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    if (total(sample) > total(run.largest)) run.largest = std::move(sample);
    usleep(kSampleMicroseconds);
  }
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Subject {
  std::string name;
  std::vector<std::string> command;
  std::vector<double> peaks;
  Mappings largest;
};

void printPeaks(const Subject& s) {
  const auto [lo, hi] = std::minmax_element(s.peaks.begin(), s.peaks.end());
  std::printf("%-28s peak RSS median %6.1f MiB (min %.1f, max %.1f) over %zu runs\n", s.name.c_str(), median(s.peaks),
              *lo, *hi, s.peaks.size());
}

// The mappings where `s` holds more (or less) than the reference, largest
// first; those under kShownMiB either way are summed.
void printExcess(const Subject& s, const Subject& reference) {
  constexpr double kShownMiB = 0.3;
  Mappings all = s.largest;
  for (const auto& [name, mib] : reference.largest) all.try_emplace(name, 0);
  std::vector<std::pair<double, std::string>> shown;
  double rest = 0;
  int restCount = 0;
  for (const auto& [name, mib] : all) {
    auto ref = reference.largest.find(name);
    const double d = mib - (ref == reference.largest.end() ? 0 : ref->second);
    if (d >= kShownMiB || d <= -kShownMiB) {
      shown.emplace_back(d, name);
    } else if (d != 0) {
      rest += d;
      ++restCount;
    }
  }
  std::sort(shown.rbegin(), shown.rend());
  std::printf("%s over %s, at their largest: %+.1f MiB resident\n", s.name.c_str(), reference.name.c_str(),
              total(s.largest) - total(reference.largest));
  for (const auto& [d, name] : shown) std::printf("  %+7.1f MiB  %s\n", d, name.c_str());
  std::printf("  %+7.1f MiB  %d other mappings\n", rest, restCount);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_memory [--runs N]\n");
      return 2;
    }
  }
  const std::string store = (std::filesystem::temp_directory_path() / "bench_memory.db").string();
  std::vector<Subject> subjects{
      {"level 5, autoplay, 660 frames",
       {BB_GAME_PROGRAM, "--level", "5", "--autoplay", "--frames", "660", "--store", store}},
      {"default start, 400 frames", {BB_GAME_PROGRAM, "--frames", "400", "--store", store}},
      {"reference window, 400 frames", {BB_REFERENCE_PROGRAM, "--frames", "400"}},
  };
  // Taking turns spreads whatever else the machine is doing over all.
  for (int i = 0; i < runs; ++i) {
    for (Subject& s : subjects) {
      std::filesystem::remove(store);
      usleep(kSettleMicroseconds);
      Run run = runOnce(s.command);
      if (!run.ok) {
        std::fprintf(stderr, "%s failed\n", s.command[0].c_str());
        return 1;
      }
      s.peaks.push_back(run.peakMiB);
      s.largest = std::move(run.largest);
    }
  }
  std::filesystem::remove(store);
  for (const Subject& s : subjects) printPeaks(s);
  for (size_t i = 0; i + 1 < subjects.size(); ++i) printExcess(subjects[i], subjects.back());
  return 0;
}
