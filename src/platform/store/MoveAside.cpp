#include "platform/store/MoveAside.h"

#include <array>
#include <ctime>
#include <filesystem>

namespace bb {
namespace {

namespace fs = std::filesystem;

// SQLite keeps recent pages in a log ("-wal", or "-journal" for the old
// mode) and a lock index ("-shm") next to the main file. A log with content
// is part of the damaged file's data, so it goes along; empty logs and the
// index (rebuilt from the log) are only removed so the fresh store starts clean.
constexpr std::array<const char*, 2> kLogSuffixes = {"-wal", "-journal"};
constexpr const char* kIndexSuffix = "-shm";
constexpr int kMaxNameAttempts = 100;

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string freeAsideName(const std::string& path) {
  const std::string base = path + ".corrupt-" + timestamp();
  std::string candidate = base;
  for (int attempt = 2; attempt <= kMaxNameAttempts; ++attempt) {
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(candidate, ignored))) {
      return candidate;
    }
    candidate = base + "-" + std::to_string(attempt);
  }
  return {};
}

bool removeIfThere(const std::string& path, std::error_code& error) {
  error.clear();
  fs::remove(path, error);
  return !error;
}

}  // namespace

MoveAsideResult moveAside(const std::string& path) {
  MoveAsideResult result;
  std::string aside = freeAsideName(path);
  if (aside.empty()) {
    result.error = std::make_error_code(std::errc::file_exists);
    return result;
  }
  fs::rename(path, aside, result.error);
  if (result.error) {
    return result;
  }
  result.asidePath = aside;
  for (const char* suffix : kLogSuffixes) {
    const std::string log = path + suffix;
    std::error_code missing;
    const uintmax_t size = fs::file_size(log, missing);
    if (missing) {
      continue;
    }
    if (size > 0) {
      fs::rename(log, aside + suffix, result.error);
      if (!result.error) {
        continue;
      }
    }
    if (!removeIfThere(log, result.error)) {
      return result;
    }
  }
  removeIfThere(path + kIndexSuffix, result.error);
  return result;
}

}  // namespace bb
