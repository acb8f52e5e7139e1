/*
 * Runs the whole game headless in the editor on a scripted input and reads the result from the
 * JSON dump the run leaves behind. A test calls run with its script lines, then asks editor() and
 * uiText() about the last dump. Since scripts point at pixels, at() turns a grid cell into screen
 * coordinates, using a field position taken once from a probe run.
 */
#include "editor/EditorRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/GameMain.h"

namespace bb::test {
namespace {

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

struct FieldMapping {
  float originX = 0, originY = 0, pixelsPerUnit = 0;
};

// Where the editor puts the field at 1280x720, from its own dump.
const FieldMapping& mapping() {
  // Found on first use and kept for the rest of the process. The probe must not call at(), which
  // would enter this initialisation again while it is still going on.
  static const FieldMapping found = [] {
    EditorRun probe;
    EXPECT_EQ(probe.run({}), 0);
    const nlohmann::json e = probe.editor();
    return FieldMapping{e["_fieldOrigin"][0].get<float>(), e["_fieldOrigin"][1].get<float>(),
                        e["_pixelsPerUnit"].get<float>()};
  }();
  return found;
}

}  // namespace

EditorRun::EditorRun() = default;

// Every script line must start with its frame number: stoi reads it there and throws if there is
// none. Lines need not be in order, as the highest number counts. A script ending at 40 dumps and
// then quits at 42.
int EditorRun::run(const std::vector<std::string>& script, const std::vector<std::string>& more) {
  std::string text;
  int last = 0;
  for (const std::string& line : script) {
    text += line + "\n";
    last = std::max(last, std::stoi(line));
  }
  const std::string dumpPath = _scratch.path("dump.json");
  text += std::to_string(last + 2) + " dump " + dumpPath + "\n";
  text += std::to_string(last + 2) + " quit\n";
  const std::string scriptPath = _scratch.write("script.txt", text);
  std::vector<std::string> args = {"--content", kContent, "--headless", "--input", scriptPath};
  if (_store) args.insert(args.end(), {"--store", _scratch.path("progress.db")});
  // The caller may pass its own --editor among the extra arguments, so the flag is added only when
  // it is not there.
  bool editorGiven = false;
  for (const std::string& m : more) editorGiven = editorGiven || m == "--editor";
  if (!editorGiven) args.push_back("--editor");
  args.insert(args.end(), more.begin(), more.end());
  const int code = gameMain(args);
  std::ifstream in(dumpPath);
  // If there is no dump to open, _dump is set to null, as parsing an unopened stream would throw.
  _dump = in ? nlohmann::json::parse(in) : nlohmann::json();
  return code;
}

nlohmann::json EditorRun::editor() const {
  for (const auto& object : _dump["objects"]) {
    if (object["name"] == "Level Editor") return object["behaviours"]["LevelEditor"];
  }
  ADD_FAILURE() << "no Level Editor in the dump";
  return {};
}

std::string EditorRun::uiText(const std::string& path) const {
  for (const auto& element : _dump["ui"]) {
    // An element without text gives an empty string; only a missing element fails the test.
    if (element["path"] == path) return element.value("text", "");
  }
  ADD_FAILURE() << "no UI element " << path;
  return {};
}

std::string EditorRun::at(Cell cell) {
  const FieldMapping& m = mapping();
  const Vec2 world = grid::centre(cell);
  std::ostringstream out;
  // World y grows upwards and pixel y downwards, hence the minus: at 20 pixels per unit, a cell
  // centred at (0, 6.5) lies 130 pixels above the field's origin.
  out << std::lround(m.originX + world.x * m.pixelsPerUnit) << " "
      << std::lround(m.originY - world.y * m.pixelsPerUnit);
  return out.str();
}

std::string fixture(const std::string& name) {
  // Read as binary so that line endings reach the comparison unchanged. A fixture that cannot be
  // opened gives an empty string.
  std::ifstream in(std::string(BB_SOURCE_DIR) + "/tests/editor/fixtures/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bb::test
