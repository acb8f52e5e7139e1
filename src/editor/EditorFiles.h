#pragma once
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorLevel.h"

namespace bb {

class BrickLevels;
class ContentLibrary;
struct LevelDef;
struct ObjectDef;

// One problem of a drawn level, as the game's content check words it, and
// the brick it is about when it names one.
struct LevelProblem {
  std::string text;
  std::optional<Cell> cell;
};

// Level files for the editor, read and checked by the game's own level
// format, so the editor shows exactly what --check-content and
// --level-file would say.
class EditorFiles {
 public:
  explicit EditorFiles(ContentLibrary& content);

  // A level file (a path on disk, or one under the content root). Empty,
  // with `error` saying why, when it cannot be read or holds what the
  // editor cannot show (bricks off its grid, templates of other games,
  // changes to other components).
  std::optional<EditorLevel> open(const std::string& file, std::string& error);
  // What the game's checks find wrong with `level`; none for a good level.
  std::vector<LevelProblem> check(const EditorLevel& level);
  // Writes the level file (through a temporary file, so a failed save
  // leaves the old file whole); false with `error` when it cannot.
  static bool save(const EditorLevel& level, const std::string& path, std::string& error);

 private:
  ContentLibrary* _content;
  BrickLevels* _format;
};

// The editor's form of a level file already read and expanded; empty, with
// `error`, for what it cannot hold.
std::optional<EditorLevel> editorLevelOf(const LevelDef& def, const std::vector<ObjectDef>& bricks, std::string& error);

}  // namespace bb
