/*
 * Classifies what a path holds from file metadata and its first sixteen bytes, and answers two
 * questions about a SQLite file: whether a log beside it holds data, and whether another process's
 * lock shuts readers out. Nothing here writes, creates or moves a file. No state is shared or
 * cached, so an answer describes just the moment of the call.
 */
#include "platform/store/StorePath.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace bb {
namespace {

namespace fs = std::filesystem;

// SQLite's lock bytes, fixed by its file format: a writer that excludes
// readers holds a write lock over the shared range.
constexpr off_t kSharedLockFirst = 0x40000002;
constexpr off_t kSharedLockSize = 510;

constexpr std::array<char, 16> kSqliteHeader = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                                'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

std::string kindName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

std::string byteCount(uintmax_t size) { return size == 1 ? "1 byte" : std::to_string(size) + " bytes"; }

}  // namespace

StorePathCheck inspectStorePath(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Tested before the error, because a missing path may set the error code as well; the other way
  // round, a fresh store would be reported as Unreachable.
  if (status.type() == fs::file_type::not_found) {
    return {StorePathKind::Missing, {}};
  }
  if (error) {
    return {StorePathKind::Unreachable, error.message()};
  }
  if (status.type() != fs::file_type::regular) {
    return {StorePathKind::NotAFile, kindName(status.type())};
  }
  const uintmax_t size = fs::file_size(path, error);
  if (error) {
    return {StorePathKind::Unreachable, error.message()};
  }
  if (size == 0) {
    return {StorePathKind::Empty, {}};
  }
  std::ifstream in(path, std::ios::binary);
  std::array<char, kSqliteHeader.size()> start{};
  // Reading fails when fewer than sixteen bytes exist, so a 10-byte file that opened normally ends
  // up as OtherFile with "only 10 bytes".
  if (!in.read(start.data(), start.size())) {
    if (!in.is_open() || in.bad()) {
      return {StorePathKind::Unreachable, std::strerror(errno)};
    }
    return {StorePathKind::OtherFile, "only " + byteCount(size)};
  }
  if (start != kSqliteHeader) {
    return {StorePathKind::OtherFile, "no SQLite header"};
  }
  return {StorePathKind::Database, {}};
}

bool hasPendingLog(const std::string& path) {
  for (const char* suffix : {"-wal", "-journal"}) {
    std::error_code missing;
    // A zero-length log holds nothing to replay and counts as absent, as does one whose size
    // cannot be read.
    if (const uintmax_t size = fs::file_size(path + suffix, missing); !missing && size > 0) {
      return true;
    }
  }
  return false;
}

bool lockedAgainstReaders(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  struct flock probe {};
  // F_GETLK takes no lock; it reports whether a read lock would be refused. Other readers' shared
  // locks do not conflict, so just a write lock overlapping the range answers true. A failed open
  // or query answers false.
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = kSharedLockFirst;
  probe.l_len = kSharedLockSize;
  const bool locked = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

}  // namespace bb
