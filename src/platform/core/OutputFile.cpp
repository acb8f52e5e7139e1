#include "platform/core/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace bb {
namespace {

bool fail(const std::string& path, int error) {
  logProblem((path == "-" ? std::string("standard output") : path) + ": cannot be written: " + std::strerror(error));
  return false;
}

}  // namespace

bool writeOutputFile(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    // Flushed here: stdio would otherwise lose a write error at exit.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
      return fail(path, errno ? errno : EIO);
    return true;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(path, errno);
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  const int writeError = errno;
  // Buffered data can still fail on the way out (a full disk, a quota).
  const bool closed = std::fclose(file) == 0;
  if (!written) return fail(path, writeError ? writeError : EIO);
  if (!closed) return fail(path, errno ? errno : EIO);
  return true;
}

}  // namespace bb
