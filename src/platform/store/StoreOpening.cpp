// StoreFile::open: what opening a store file does with each thing it can
// find there. Only proof of damage moves a file aside; everything else
// leaves it in place.
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/MoveAside.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StorePath.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotSaved = "nothing will be saved this session";

StoreOpening refuse(const std::string& message) {
  logProblem(message + "; it was left as it is");
  return {nullptr, StoreAccess::Refused, message};
}

StoreOpening readOnly(const std::string& why) { return {nullptr, StoreAccess::ReadOnly, why}; }

// A passing fault kept the file from opening for writing: play on with the
// progress that can still be read, or, if none can, write nothing at all,
// since saving values derived from an empty store would overwrite the real
// progress the moment the fault clears.
StoreOpening readWhatCanBeRead(const std::string& path, const std::string& fault, StoreValues& loaded) {
  const std::string quoted = "settings file '" + path + "'";
  std::string note;
  if (std::optional<std::string> failure = StoreFile::peek(path, loaded, note)) {
    logProblem("cannot read " + quoted + " (" + *failure + "); it was left as it is, and " + kNotSaved +
               " so that its progress is not overwritten");
    return readOnly(*failure);
  }
  logProblem("cannot open " + quoted + " for writing (" + fault +
             "); playing with the progress read from it, and each save tries again");
  return {nullptr, StoreAccess::Retrying, fault};
}

}  // namespace

StoreOpening StoreFile::open(const std::string& path, StoreOrigin origin, StoreJournal journal, StoreValues& loaded) {
  const std::string quoted = "settings file '" + path + "'";
  const StorePathCheck check = inspectStorePath(path);
  switch (check.kind) {
    case StorePathKind::NotAFile:
      return refuse(quoted + " is " + check.what + ", not a file");
    case StorePathKind::Unreachable:
      logProblem("cannot look at " + quoted + " (" + check.what + "); " + kNotSaved);
      return readOnly(check.what);
    case StorePathKind::OtherFile:
      if (origin == StoreOrigin::Named) {
        return refuse(quoted + " is not a settings file (" + check.what + ")");
      }
      break;
    case StorePathKind::Empty:
      logProblem(quoted + " is empty; starting a fresh store in it");
      break;
    case StorePathKind::Missing: {
      std::error_code error;
      if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) {
        fs::create_directories(parent, error);
      }
      if (error) {
        logProblem("cannot create the folder of " + quoted + " (" + error.message() + "); " + kNotSaved);
        return readOnly(error.message());
      }
      break;
    }
    case StorePathKind::Database:
      break;
  }

  std::string note;
  Problem problem{Damage::Corrupt, check.what};
  std::unique_ptr<StoreFile> attempt;
  if (check.kind != StorePathKind::OtherFile) {
    attempt.reset(new StoreFile(path, journal));
    bool fresh = false;
    problem = attempt->attach(loaded, fresh);
    if (problem.damage == Damage::None) {
      return {std::move(attempt), StoreAccess::Writable, {}};
    }
    loaded.clear();
  }
  const bool toMoveAside =
      problem.damage == Damage::Corrupt || (problem.damage == Damage::Foreign && origin == StoreOrigin::GameOwn);
  // A file about to be set aside is kept exactly as found, log included;
  // any other file is closed as usual, which leaves nothing new beside it.
  if (attempt && toMoveAside) {
    attempt->_db.keepLogOnClose();
  }
  attempt.reset();

  switch (problem.damage) {
    case Damage::None:
    case Damage::Locked:
    case Damage::Passing:
      return readWhatCanBeRead(path, problem.what, loaded);
    case Damage::Newer:
      if (std::optional<std::string> failure = peek(path, loaded, note)) {
        logProblem(quoted + " " + problem.what + " and its settings cannot be read (" + *failure + "); " + kNotSaved);
      } else {
        logProblem(quoted + " " + problem.what + "; " + kNotSaved + " so that it stays as that version wrote it");
      }
      return readOnly(problem.what);
    case Damage::Foreign:
      if (origin == StoreOrigin::Named) {
        return refuse(quoted + " is another program's database (" + problem.what + ")");
      }
      break;
    case Damage::Corrupt:
      break;
  }

  const MoveAsideResult aside = moveAside(path);
  if (aside.error) {
    logProblem(quoted + " is not a readable store (" + problem.what + ") and could not be moved aside (" +
               aside.error.message() + "); " + kNotSaved);
    return readOnly(problem.what);
  }
  logProblem(quoted + " is not a readable store (" + problem.what + "); moved it to '" + aside.asidePath +
             "' and started a fresh store");

  std::unique_ptr<StoreFile> file(new StoreFile(path, journal));
  bool fresh = false;
  if (Problem again = file->attach(loaded, fresh); again.damage != Damage::None) {
    logProblem("cannot start a fresh " + quoted + " (" + again.what + "); " + kNotSaved);
    return readOnly(again.what);
  }
  return {std::move(file), StoreAccess::Writable, {}};
}

}  // namespace bb
