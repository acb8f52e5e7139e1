#pragma once
#include <optional>
#include <string>

#include "editor/EditorLevel.h"

namespace bb {

// The drawing not yet saved and the file it belongs to (empty for a new
// level), kept on disk after every change, so a closed window, a crash or a
// phone that ends the game in the background never loses it.
struct EditorDraft {
  EditorLevel level;
  std::string file;

  bool operator==(const EditorDraft&) const = default;
};

// The draft in a file of its own (not a level file: a drawing half done
// has problems a level file may not have, and must still come back whole).
std::string draftText(const EditorDraft& draft);
// Empty, with `error` naming the place in `label`, for what is not a draft.
std::optional<EditorDraft> parseDraft(const std::string& text, const std::string& label, std::string& error);

// Where the draft lives; an empty path keeps it in memory only (a headless
// run without a store writes nothing).
class DraftFile {
 public:
  explicit DraftFile(std::string path) : _path(std::move(path)) {}

  // Writes the draft when it is not the one written last (through a
  // temporary file, so a kill mid-write keeps the previous one whole).
  void keep(const EditorDraft& draft);
  // No unsaved drawing any more: the draft this run wrote or took goes.
  void clear();
  // The draft left by an earlier run, if any; a file that is not a draft
  // is moved aside (".broken"), so it is neither lost nor read again, and
  // `error` says what was wrong with it.
  std::optional<EditorDraft> take(std::string& error);

  const std::string& path() const { return _path; }

 private:
  std::string _path;
  std::optional<EditorDraft> _written;
  bool _failing = false;
};

}  // namespace bb
