// The editor's file and scene buttons: new, open, save, test-play, menu.
#include <algorithm>
#include <filesystem>

#include "editor/EditorSession.h"
#include "editor/LevelEditor.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "progress/PlayLevelFile.h"

namespace bb {
namespace {

constexpr const char* kMenuScene = "menu";

// Lists the regular files whose extension is exactly ".json", so "A.JSON" is left out. An empty
// name or a folder that does not exist gives an empty list.
std::vector<std::string> levelFilesIn(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting keeps the pages in the same order at each opening.
  std::sort(files.begin(), files.end());
  return files;
}

std::string problemCount(size_t n) { return std::to_string(n) + (n == 1 ? " problem" : " problems"); }

}  // namespace

void LevelEditor::newLevel() {
  if (!ready()) return;
  if (_session->unsaved() && !_discardAsked) {
    _discardAsked = true;
    say("Unsaved changes: press New again to drop them");
    return;
  }
  _discardAsked = false;
  _session->dropDraft();
  _session->model().reset({});
  _session->setFile({});
  _session->markSaved();
  _selected.reset();
  // A new level left unsaved by an earlier run comes back rather than being
  // drawn over; New once more starts afresh.
  _status = "A new level";
  std::string error;
  // takeDraft fills error and restoreDraft reads it by reference, so the order of the two
  // arguments does not matter. _status is set beforehand because restoreDraft may put its own
  // message there.
  if (restoreDraft(_session->takeDraft({}, error), error)) _status = "A new level: your unsaved one is back";
  changed();
}

void LevelEditor::showOpen() {
  if (!ready()) return;
  // Read once here: paging and picking both index this copy, so a slot keeps meaning the same file
  // while the list is up.
  _openFiles = levelFilesIn(_session->levelsFolder());
  _openPage = 0;
  _panels.showOpen(_openFiles, _openPage);
}

void LevelEditor::openPage(int32_t step) {
  if (!ready() || !_panels.openShown()) return;
  // Rounds up so that a part-filled last page counts: with 8 slots, 17 files give (17 + 7) / 8 = 3
  // pages. With no files it is still one page, which keeps the clamp's upper bound at 0.
  const int pages =
      std::max(1, static_cast<int>((_openFiles.size() + EditorPanels::kOpenSlots - 1) / EditorPanels::kOpenSlots));
  _openPage = std::clamp(_openPage + step, 0, pages - 1);
  _panels.showOpen(_openFiles, _openPage);
}

void LevelEditor::closeOpen() {
  if (ready()) _panels.hideOpen();
}

void LevelEditor::openSlot(int32_t slot) {
  if (!ready() || slot < 0) return;
  // Both numbers count from 0: with 8 slots, slot 3 of page 2 is file 19. The check below ignores
  // the blank slots of a short last page.
  const size_t index = static_cast<size_t>(_openPage) * EditorPanels::kOpenSlots + static_cast<size_t>(slot);
  if (index >= _openFiles.size()) return;
  if (_session->unsaved() && !_discardAsked) {
    _discardAsked = true;
    say("Unsaved changes: pick the level again to drop them");
    return;
  }
  _panels.hideOpen();
  openFile(_openFiles[index]);
}

// Leaves the question about unsaved work to openSlot. The file is loaded before anything is
// dropped, so a failed load keeps the drawing and its file name.
void LevelEditor::openFile(const std::string& file) {
  _discardAsked = false;
  std::string error;
  std::optional<EditorLevel> level = _session->files().open(file, error);
  if (!level) {
    say("Cannot open it: " + error);
    return;
  }
  _session->dropDraft();
  _session->model().reset(std::move(*level));
  _session->setFile(file);
  _session->markSaved();
  _selected.reset();
  _status = "Opened " + std::filesystem::path(file).filename().string();
  if (restoreDraft(_session->takeDraft(file, error), error)) _status += ", with your unsaved changes to it";
  changed();
}

void LevelEditor::save() {
  if (!ready()) return;
  // A file with a problem would not play: the problems are on the panel,
  // and the level is saved once they are put right.
  if (!_problems.empty()) {
    say("Not saved: put right the " + problemCount(_problems.size()) + " first");
    return;
  }
  const std::string path = _session->savePath();
  if (path.empty()) {
    say("Not saved: this run has no levels folder");
    return;
  }
  std::string error;
  // A failed write returns before setFile and markSaved, so the work still counts as unsaved.
  if (!EditorFiles::save(_session->model().level(), path, error)) {
    say("Not saved: " + error);
    return;
  }
  _session->setFile(path);
  _session->markSaved();
  _status = "Saved as " + std::filesystem::path(path).filename().string();
  changed();
}

// Plays a copy written to the test-play path. Neither setFile nor markSaved is called, so the
// level keeps its own file and its unsaved state.
void LevelEditor::testPlay() {
  if (!ready()) return;
  if (!_problems.empty()) {
    say("Cannot play it yet: put right the " + problemCount(_problems.size()) + " first");
    return;
  }
  std::string error;
  const std::string path = _session->testPlayPath();
  if (path.empty()) {
    say("Cannot play it: no folder for the test-play file can be made");
    return;
  }
  if (!EditorFiles::save(_session->model().level(), path, error)) {
    say("Cannot play it: " + error);
    return;
  }
  if (services().scenes) playLevelFile(*services().scenes, path, scene().name());
}

// Does not ask about unsaved work, since the drawing stays in the program's session.
void LevelEditor::backToMenu() {
  if (!ready() || !services().scenes) return;
  services().scenes->loadScene(kMenuScene);
}

}  // namespace bb
