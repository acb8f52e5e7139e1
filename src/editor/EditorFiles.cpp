/*
 * Opens level files for the editor, checks a drawing with the game's own level reader, and saves
 * it. Opening reads and expands a file, then turns the placed bricks back into grid cells and
 * refuses what the editor's model cannot hold, since saving would lose it. Checking goes the other
 * way: the drawing becomes file text, is read and expanded again, and the problems are turned back
 * into messages and cells. Saving runs no check of its own, so a drawing with problems can be
 * saved.
 */
#include "editor/EditorFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>

#include "editor/EditorModel.h"
#include "editor/LevelFileText.h"
#include "levels/BrickLevels.h"
#include "levels/LevelDefs.h"
#include "levels/LevelGrid.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ValueDecode.h"
#include "progress/LevelCatalogue.h"

namespace bb {
namespace {

// The label problems of the drawing carry; cut off again for the editor.
constexpr const char* kDrawingLabel = "drawing";

// Names a brick by its place in the world, for messages. The brick must have a position.
std::string where(const ObjectDef& brick) {
  char text[64];
  std::snprintf(text, sizeof text, "the brick at x = %g, y = %g", static_cast<double>(brick.position->x),
                static_cast<double>(brick.position->y));
  return text;
}

// The Brick fields a level may set that the editor shows.
struct BrickFields {
  // What a level leaves unset stays at no motion, no pickup and speed 0.
  bool movesHorizontally = false, movesVertically = false, rotates = false;
  float horizontalSpeed = 0, verticalSpeed = 0, rotateSpeed = 0;
  bool explodes = false, lightsOutBomb = false;
  bool hasBallBonus = false, hasPaddlePlusBonus = false, hasPaddleMinusBonus = false;

  // False means either a field the editor does not know or a value that did not decode;
  // editorBrick() reports both in the same words.
  bool set(const std::string& name, const Value& v, Problems& problems) {
    const std::pair<const char*, bool*> flags[] = {{"movesHorizontally", &movesHorizontally},
                                                   {"movesVertically", &movesVertically},
                                                   {"rotates", &rotates},
                                                   {"explodes", &explodes},
                                                   {"lightsOutBomb", &lightsOutBomb},
                                                   {"hasBallBonus", &hasBallBonus},
                                                   {"hasPaddlePlusBonus", &hasPaddlePlusBonus},
                                                   {"hasPaddleMinusBonus", &hasPaddleMinusBonus}};
    for (const auto& [field, slot] : flags) {
      if (name == field) return decode(v, *slot, problems);
    }
    const std::pair<const char*, float*> speeds[] = {
        {"horizontalSpeed", &horizontalSpeed}, {"verticalSpeed", &verticalSpeed}, {"rotateSpeed", &rotateSpeed}};
    for (const auto& [field, slot] : speeds) {
      if (name == field) return decode(v, *slot, problems);
    }
    return false;
  }
};

std::optional<EditorBrick> editorBrick(const ObjectDef& def, std::string& error) {
  const std::optional<BrickKind> kind = kindOfTemplate(def.templateName);
  if (!kind) {
    error = where(def) + " is a \"" + def.templateName + "\"; the editor draws only the shared legend's bricks";
    return std::nullopt;
  }
  BrickFields f;
  Problems problems;
  // Overrides are applied in order, so a field set twice keeps its last value.
  for (const OverrideDef& o : def.overrides) {
    // Only plain fields of the brick's own Brick component can be shown; a change to a child
    // object or another component refuses the level.
    if (o.component != "Brick" || !o.object.empty() || !o.fields.isObject()) {
      error =
          where(def) + " changes its " + (o.object.empty() ? o.component : o.object) + ", which the editor cannot show";
      return std::nullopt;
    }
    for (const auto& [name, value] : o.fields.members()) {
      if (!f.set(name, value, problems)) {
        error = where(def) + " sets \"" + name + "\", which the editor cannot show";
        return std::nullopt;
      }
    }
  }
  if (!problems.empty()) {
    error = problems.lines().front();
    return std::nullopt;
  }
  EditorBrick brick;
  brick.kind = *kind;
  // An EditorBrick holds a single motion, so the flags are counted and two or more are refused.
  const int motions = int{f.movesHorizontally} + int{f.movesVertically} + int{f.rotates};
  if (motions > 1) {
    error = where(def) + " moves in more than one way, which the editor cannot show";
    return std::nullopt;
  }
  // Each assignment replaces the whole brick, so pickups must be set after these lines. A speed
  // counts only with its flag: horizontalSpeed without movesHorizontally is not taken over.
  if (f.movesHorizontally) brick = {*kind, Motion::Sideways, f.horizontalSpeed};
  if (f.movesVertically) brick = {*kind, Motion::UpDown, f.verticalSpeed};
  if (f.rotates) brick = {*kind, Motion::Spins, f.rotateSpeed};
  // lightsOutBomb is left out of the count because it only picks the sort of bomb; without
  // explodes it has no effect here.
  const int pickups = int{f.explodes} + int{f.hasBallBonus} + int{f.hasPaddlePlusBonus} + int{f.hasPaddleMinusBonus};
  if (pickups > 1) {
    error = where(def) + " starts with more than one pickup, which the editor cannot show";
    return std::nullopt;
  }
  if (f.explodes) brick.pickup = f.lightsOutBomb ? Pickup::LightsOutBomb : Pickup::Bomb;
  if (f.hasBallBonus) brick.pickup = Pickup::ExtraBall;
  if (f.hasPaddlePlusBonus) brick.pickup = Pickup::PaddlePlus;
  if (f.hasPaddleMinusBonus) brick.pickup = Pickup::PaddleMinus;
  return brick;
}

// Takes over the three HUD settings the editor has and refuses a level that changes anything else
// in the scene. An unknown name stops at once, while values that do not decode are collected and
// the first is reported at the end.
bool readHudOverrides(const LevelDef& def, EditorLevel& level, std::string& error) {
  Problems problems;
  for (const OverrideDef& o : def.overrides) {
    if (o.object != "HUD" || o.component != "GameHUD" || !o.fields.isObject()) {
      error = "the level changes the scene's " + o.object + ", which the editor cannot show";
      return false;
    }
    for (const auto& [name, value] : o.fields.members()) {
      if (name == "powerupsHardLimit") {
        decode(value, level.powerupsHardLimit, problems);
      } else if (name == "powerupsSoftLimit") {
        decode(value, level.powerupsSoftLimit, problems);
      } else if (name == "touchControls") {
        decode(value, level.touchControls, problems);
      } else {
        error = "the level sets the HUD's \"" + name + "\", which the editor cannot show";
        return false;
      }
    }
  }
  if (problems.empty()) return true;
  error = problems.lines().front();
  return false;
}

// Counts the codes that ask for a brick, including those that cannot be made, so open() can tell
// whether expand() left one out.
size_t bricksInGrid(const LevelDef& def) {
  size_t n = 0;
  for (const auto& row : def.rows) {
    for (const std::string& code : row) n += code == kEmptyCode ? 0 : 1;
  }
  return n;
}

// "drawing: /grid/4: the brick at row 4, column 7 ..." -> the text after
// the file and the place in it, and the cell it names first.
LevelProblem problemOf(const std::string& line) {
  LevelProblem p;
  const std::string prefix = std::string(kDrawingLabel) + ": ";
  p.text = line;
  if (line.starts_with(prefix)) {
    // The search starts behind the label, so it finds the separator after the place in the file. A
    // line without one is kept whole.
    const size_t pathEnd = line.find(": ", prefix.size());
    if (pathEnd != std::string::npos) p.text = line.substr(pathEnd + 2);
  }
  static const std::regex kCell("row (\\d+), column (\\d+)");
  // The matches point into p.text, which must not change while they are in use.
  std::smatch m;
  if (std::regex_search(p.text, m, kCell)) p.cell = Cell{std::stoi(m[1].str()), std::stoi(m[2].str())};
  return p;
}

// One of the game's own levels keeps its name, description and target in
// the level catalogue: an opened copy starts with them.
void nameShippedLevel(const ContentLibrary& content, const std::string& file, EditorLevel& level) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Both paths are resolved before comparing, so "levels/../levels/level3.json" is still
  // recognised, while a level3.json in another folder is not.
  const fs::path path = fs::weakly_canonical(fs::path(file).is_absolute() ? fs::path(file) : content.root() / file, ec);
  const fs::path folder = fs::weakly_canonical(content.root() / "levels", ec);
  static const std::regex kShipped("level([0-9]+)\\.json");
  std::smatch m;
  const std::string name = path.filename().string();
  if (path.parent_path() != folder || !std::regex_match(name, m, kShipped)) return;
  const size_t n = std::stoul(m[1].str());
  const LevelCatalogue& catalogue = levelCatalogue();
  // Number 0 is refused. Only the names' length is tested, so the three catalogue lists must be
  // equally long; level07.json reads entry 7.
  if (n == 0 || n >= catalogue.levelNames.size()) return;
  level.name = catalogue.levelNames[n];
  level.description = catalogue.levelDescriptions[n];
  level.targetScore = catalogue.levelGoldScoreLimits[n];
}

}  // namespace

// Expects the bricks already expanded, each with a position. The first thing that cannot be shown
// ends the conversion, so no partly converted level comes back.
std::optional<EditorLevel> editorLevelOf(const LevelDef& def, const std::vector<ObjectDef>& bricks,
                                         std::string& error) {
  EditorLevel level;
  level.name = def.name;
  level.description = def.description;
  // Without a target in the file, the EditorLevel default stays.
  if (def.targetScore) level.targetScore = *def.targetScore;
  if (!readHudOverrides(def, level, error)) return std::nullopt;
  for (const ObjectDef& def2 : bricks) {
    const Vec2 at{def2.position->x, def2.position->y};
    const std::optional<Cell> cell = EditorModel::cellAt(at);
    // A brick must sit on its cell's centre to within 0.001 in both directions. It is refused
    // rather than snapped, since saving would then move it.
    if (!cell || std::abs(grid::centre(*cell).x - at.x) > 1e-3f || std::abs(grid::centre(*cell).y - at.y) > 1e-3f) {
      error = where(def2) + " is off the editor's grid of half bricks";
      return std::nullopt;
    }
    std::optional<EditorBrick> brick = editorBrick(def2, error);
    if (!brick) return std::nullopt;
    if (!level.bricks.emplace(*cell, *brick).second) {
      error = where(def2) + " lies on another brick";
      return std::nullopt;
    }
  }
  return level;
}

// With a level format other than BrickLevels the cast gives null: open() then fails for every file
// and check() finds nothing, while save() works as before.
EditorFiles::EditorFiles(ContentLibrary& content)
    : _content(&content), _format(dynamic_cast<BrickLevels*>(content.levelFormat())) {}

std::optional<EditorLevel> EditorFiles::open(const std::string& file, std::string& error) {
  Problems problems;
  std::shared_ptr<const LevelData> data = _format ? _format->read(*_content, file, problems) : nullptr;
  // Any problem in reading refuses the file, even if data came back.
  if (!data || !problems.empty()) {
    error = problems.empty() ? file + ": cannot be read" : problems.lines().front();
    return std::nullopt;
  }
  // Relies on BrickLevels::read() answering a LevelDef; the cast does not check it.
  const auto& def = static_cast<const LevelDef&>(*data);
  Problems layout;  // a drawing's own problems are shown once it is open
  const std::vector<ObjectDef> bricks = _format->expand(*_content, def, layout);
  // Layout problems alone do not refuse a file, but a missing brick does: if the grid asks for 12
  // and 11 come back, saving would drop one.
  if (bricks.size() != bricksInGrid(def)) {
    error = layout.empty() ? file + ": some bricks cannot be made" : layout.lines().front();
    return std::nullopt;
  }
  std::optional<EditorLevel> level = editorLevelOf(def, bricks, error);
  if (!level) {
    error = file + ": " + error;
    return level;
  }
  // A name in the file wins. Without one, the catalogue's entry also replaces the description and
  // target read from the file.
  if (level->name.empty()) nameShippedLevel(*_content, file, *level);
  return level;
}

std::vector<LevelProblem> EditorFiles::check(const EditorLevel& level) {
  std::vector<LevelProblem> found;
  if (!_format) return found;
  Problems problems;
  // The text is laid out in the editor's rows because problemOf() uses the row and column in a
  // message directly as a cell. If the text cannot be read, only the reading problems are
  // reported.
  if (std::shared_ptr<const LevelDef> def =
          _format->readText(*_content, levelFileText(level, GridLayout::EditorRows), kDrawingLabel, problems)) {
    // Called for the problems it adds; the bricks it makes are dropped.
    _format->expand(*_content, *def, problems);
  }
  for (const std::string& line : problems.lines()) found.push_back(problemOf(line));
  return found;
}

bool EditorFiles::save(const EditorLevel& level, const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // Placed beside the target, so the rename stays within one file system and an existing level is
  // untouched until the new text is complete.
  const fs::path temporary = target.string() + ".saving";
  std::error_code ec;
  // A folder that cannot be made shows up as a failed write below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << levelFileText(level);
    // Closing flushes the text, so a late write error is seen before the old file is replaced.
    out.close();
    if (!out) {
      error = path + ": cannot be written";
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    error = path + ": cannot be written: " + ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace bb
