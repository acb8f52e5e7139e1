#pragma once
#include <string>

namespace bb {

// What sits at a store path before SQLite is let near it: SQLite would
// happily block on a FIFO or turn any short file into a database, and only
// a file that starts like a database can be a store of ours.
enum class StorePathKind {
  Missing,     // nothing there yet: a fresh store
  Empty,       // a zero-length file, what a crash during the very first open leaves
  Database,    // a regular file with the SQLite header
  OtherFile,   // a regular file without it (a text file, a cut-off store, random bytes)
  NotAFile,    // a directory, a device, a FIFO, a socket
  Unreachable  // cannot even be looked at (a folder without permission)
};

struct StorePathCheck {
  StorePathKind kind = StorePathKind::Missing;
  std::string what;  // for OtherFile, NotAFile, Unreachable: why, in a few words
};

StorePathCheck inspectStorePath(const std::string& path);

// The store's write-ahead log holds saves not yet folded into the file, and
// a rollback journal left by a crash holds the pages a save had begun to
// overwrite: a reader that ignores them (an immutable open) would see an old
// or a torn store.
bool hasPendingLog(const std::string& path);

// Whether another program holds SQLite's exclusive lock on the file, which
// shuts readers out. A reader that takes no locks of its own (immutable) asks
// this first, so a locked store is reported instead of read half-written.
bool lockedAgainstReaders(const std::string& path);

}  // namespace bb
