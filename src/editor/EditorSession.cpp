#include "editor/EditorSession.h"

#include <cctype>
#include <filesystem>

namespace bb {
namespace {

EditorSession* gCurrent = nullptr;

constexpr const char* kTestPlayFile = "editor-test-play.json";

}  // namespace

EditorSession::EditorSession(ContentLibrary& content, std::string levelsFolder)
    : _files(content), _levelsFolder(std::move(levelsFolder)) {}

std::string fileNameFor(const std::string& levelName) {
  std::string name;
  for (const char ch : levelName) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      name += static_cast<char>(std::tolower(c));
    } else if (!name.empty() && name.back() != '-') {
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
  for (int n = 1;; ++n) {
    const fs::path candidate =
        fs::path(_levelsFolder) / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".json");
    if (!fs::exists(candidate, ec)) return candidate.string();
  }
}

std::string EditorSession::testPlayPath() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = _levelsFolder.empty() ? fs::temp_directory_path(ec) : fs::path(_levelsFolder).parent_path();
  return (folder / kTestPlayFile).string();
}

EditorSession* EditorSession::current() { return gCurrent; }

EditorSession::Installed::Installed(EditorSession& session) { gCurrent = &session; }
EditorSession::Installed::~Installed() { gCurrent = nullptr; }

}  // namespace bb
