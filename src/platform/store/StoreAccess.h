#pragma once

namespace bb {

// Where a store path came from decides what may happen to a file there that
// is not a store: the game's own file is ours to move aside, but a file the
// player named is refused instead, so a typo never moves their documents.
enum class StoreOrigin { Named, GameOwn };

// How a file holds a save in progress. Log: a write-ahead log beside it, so
// a killed save never touches the file itself. OneFile: SQLite's rollback
// journal, removed as each save ends, so between saves the store is its one
// file: for hosts that copy files out one at a time (a browser's storage),
// where a file and its log could be copied at different moments.
enum class StoreJournal { Log, OneFile };

// How far the file can be used this session.
enum class StoreAccess {
  Writable,  // progress read, saves go to the file
  Retrying,  // progress read, but the file could not be opened for writing: each save tries again
  ReadOnly,  // nothing is written this session (newer schema, locked, progress unreadable)
  Refused,   // the path is not a store of ours: the program should not run on it
};

}  // namespace bb
