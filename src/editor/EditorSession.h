#pragma once
#include <memory>
#include <optional>
#include <string>

#include "editor/EditorDraft.h"
#include "editor/EditorFiles.h"
#include "editor/EditorModel.h"

namespace bb {

enum class EditorTool : uint8_t { Draw, Erase, Select };

// What a new brick gets: the palette's choice.
struct Brush {
  EditorBrick brick;
  // The speed last chosen for each motion, so switching back finds it.
  float speeds[kMotionCount] = {0, 3.5f, 2.2f, 110};
};

// The level being drawn and everything about the editor that outlives its
// scene: a test-play leaves the editor's scene and comes back to a new one,
// which finds the drawing, its history, the palette and the file here.
// The program makes one for a run and installs it for the editor scene.
class EditorSession {
 public:
  // `levelsFolder`: where the player's levels are saved and opened (empty:
  // this run has none; only a file named on the command line is saved).
  EditorSession(ContentLibrary& content, std::string levelsFolder);

  EditorFiles& files() { return _files; }
  EditorModel& model() { return _model; }
  Brush& brush() { return _brush; }
  EditorTool tool = EditorTool::Draw;

  const std::string& levelsFolder() const { return _levelsFolder; }
  // The file the drawing was opened from or last saved to; empty for a new one.
  const std::string& file() const { return _file; }
  void setFile(std::string file) { _file = std::move(file); }
  // The drawing differs from what was last opened or saved.
  bool unsaved() const { return _model.level() != _saved; }
  void markSaved() { _saved = _model.level(); }

  // A file asked for on the command line, opened when the editor first starts.
  std::string startFile;
  bool startFileTried = false;

  // Where a save goes: the drawing's own file, else a new file in the levels
  // folder named after the level (never over another level's file).
  std::string savePath() const;
  // The drawing written for a test-play, in a folder of this run's own
  // (beside the levels, not among them; without a levels folder, in the
  // temporary folder), removed when the run ends, so two runs at once never
  // play each other's drawing. Empty when no such folder can be made.
  std::string testPlayPath();

  // Keeps the unsaved drawing as its level's draft (in memory only when this
  // run has no levels folder), or lets that draft go once nothing is unsaved.
  void keepDraft();
  // The drawing is dropped unsaved: its draft goes.
  void dropDraft() { _drafts.clear(); }
  // The unsaved drawing an earlier run left of `levelFile` (of a new level
  // when empty), or of whichever level was drawn last.
  std::optional<EditorDraft> takeDraft(const std::string& levelFile, std::string& error) {
    return _drafts.take(levelFile, error);
  }
  std::optional<EditorDraft> takeLatestDraft(std::string& error) { return _drafts.takeLatest(error); }

  // The session of this run, for the editor's scene; null when none.
  static EditorSession* current();
  // Makes `session` the current one while the scope lives.
  class Installed {
   public:
    explicit Installed(EditorSession& session);
    ~Installed();
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
  };

 private:
  EditorFiles _files;
  EditorModel _model;
  Brush _brush;
  std::string _levelsFolder;
  std::string _file;
  EditorLevel _saved;
  DraftFolder _drafts;
  // This run's own folder for test-play files, made when first needed.
  class PrivateFolder {
   public:
    // A new folder, `prefix` and six random characters, in `parent`.
    PrivateFolder(const std::string& parent, const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return _path; }

   private:
    std::string _path;
  };
  std::optional<PrivateFolder> _testPlayFolder;
};

// A level name as a file name: "My level!" -> "my-level".
std::string fileNameFor(const std::string& levelName);

}  // namespace bb
