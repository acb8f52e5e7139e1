/*
 * Keeps the drawing, its file and its drafts for a whole run, outside the editor's scene. Whether
 * anything is unsaved is found by comparing the model's level with the copy taken at the last
 * markSaved(), and keepDraft() turns that answer into a draft kept or cleared. Paths for saving
 * and test-playing are worked out when asked for. An Installed object publishes the session
 * through one file-wide pointer, which current() hands to the scene.
 */
#include "editor/EditorSession.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace bb {
namespace {

EditorSession* gCurrent = nullptr;

constexpr const char* kTestPlayFile = "editor-test-play.json";

// Beside the levels folder: the drafts' folder, and the single draft of
// every level earlier versions kept.
std::string besideLevels(const std::string& levelsFolder, const char* name) {
  // With no levels folder both draft paths stay empty. Otherwise "/data/levels" with
  // "editor-drafts" gives "/data/editor-drafts".
  if (levelsFolder.empty()) return {};
  return (std::filesystem::path(levelsFolder).parent_path() / name).string();
}

}  // namespace

// The parameter is moved into _levelsFolder, so the draft paths are built from the member; this
// relies on _levelsFolder being declared before _drafts.
EditorSession::EditorSession(ContentLibrary& content, std::string levelsFolder)
    : _files(content),
      _levelsFolder(std::move(levelsFolder)),
      _drafts(besideLevels(_levelsFolder, "editor-drafts"), besideLevels(_levelsFolder, "editor-draft.json")) {}

void EditorSession::keepDraft() {
  if (unsaved())
    _drafts.keep({_model.level(), _file});
  else
    _drafts.clear();
}

EditorSession::PrivateFolder::PrivateFolder(const std::string& parent, const std::string& prefix) {
  // mkdtemp writes the random characters over the six X's in place, so it needs a writable string.
  // _path stays empty when it fails.
  std::string pattern = (std::filesystem::path(parent) / (prefix + "XXXXXX")).string();
  if (!parent.empty() && ::mkdtemp(pattern.data())) _path = pattern;
}

EditorSession::PrivateFolder::~PrivateFolder() {
  std::error_code ec;
  if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

std::string fileNameFor(const std::string& levelName) {
  std::string name;
  for (const char ch : levelName) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      name += static_cast<char>(std::tolower(c));
    } else if (!name.empty() && name.back() != '-') {
      // A run of other characters gives one dash, and none at the start; a trailing one is dropped
      // below. " Big  Wall 2!" becomes "big-wall-2".
      name += '-';
    }
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name.empty() ? "untitled" : name;
}

std::string EditorSession::savePath() const {
  if (!_file.empty()) return _file;
  if (_levelsFolder.empty()) return {};
  namespace fs = std::filesystem;
  const std::string base = fileNameFor(_model.level().name);
  std::error_code ec;
  // Tries wall.json, then wall-2.json, wall-3.json and so on until a name is free.
  for (int n = 1;; ++n) {
    const fs::path candidate =
        fs::path(_levelsFolder) / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json");
    if (!fs::exists(candidate, ec)) return candidate.string();
  }
}

std::string EditorSession::testPlayPath() {
  namespace fs = std::filesystem;
  if (!_testPlayFolder) {
    std::error_code ec;
    // A browser page never ends cleanly, so a folder beside its store would
    // stay in the page's saved files for good; the page's own memory is
    // private to it already.
#ifdef __EMSCRIPTEN__
    constexpr bool kBesideTheStore = false;
#else
    constexpr bool kBesideTheStore = true;
#endif
    if (_levelsFolder.empty() || !kBesideTheStore) {
      // Among everyone's temporary files, the folder says whose it is.
      const fs::path temporary = fs::temp_directory_path(ec);
      _testPlayFolder.emplace(ec ? std::string() : temporary.string(), "brickbreaker-test-play-");
    } else {
      const fs::path beside = fs::path(_levelsFolder).parent_path();
      fs::create_directories(beside, ec);
      _testPlayFolder.emplace(beside.string(), "editor-test-play-");
    }
  }
  // The folder is tried once: a failed attempt still fills the optional, so later calls return
  // empty too.
  if (_testPlayFolder->path().empty()) return {};
  return (fs::path(_testPlayFolder->path()) / kTestPlayFile).string();
}

EditorSession* EditorSession::current() { return gCurrent; }

EditorSession::Installed::Installed(EditorSession& session) { gCurrent = &session; }
EditorSession::Installed::~Installed() { gCurrent = nullptr; }

}  // namespace bb
