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

// The drafts, one a level file and one for a new level never saved, in a
// folder of their own, so a drawing of one level never overwrites the
// unsaved drawing of another. An empty folder keeps the draft in memory
// only (a headless run without a store writes nothing).
class DraftFolder {
 public:
  // `legacyFile`: where a single draft of every level was kept before; one
  // left there is moved into the folder the first time drafts are read.
  DraftFolder(std::string folder, std::string legacyFile);

  // The file the draft of the level saved as `levelFile` lives in (of a new
  // level when empty); no two level files share one.
  std::string pathFor(const std::string& levelFile) const;

  // Writes the draft when it is not the one written last (through a
  // temporary file, so a kill mid-write keeps the previous one whole). A
  // draft this run kept of another file goes: the drawing is not that any more.
  void keep(EditorDraft draft);
  // No unsaved drawing any more: the draft this run wrote or took goes, and
  // only that one.
  void clear();
  // The draft of `levelFile` (of a new level when empty) left by an earlier
  // run, if any. A file that is not a draft is moved aside (".broken"), so
  // it is neither lost nor read again, and `error` says what was wrong.
  std::optional<EditorDraft> take(const std::string& levelFile, std::string& error);
  // The draft changed last, of whichever level, when the editor opens on no
  // file in particular.
  std::optional<EditorDraft> takeLatest(std::string& error);

  const std::string& folder() const { return _folder; }

 private:
  std::optional<EditorDraft> read(const std::string& path, std::string& error);
  void moveLegacyDraft(std::string& error);

  std::string _folder;
  std::string _legacyFile;
  std::optional<EditorDraft> _written;
  bool _failing = false;
  bool _legacyChecked = false;
};

}  // namespace bb
