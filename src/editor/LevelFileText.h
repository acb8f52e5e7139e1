#pragma once
#include <string>

#include "editor/EditorLevel.h"

namespace bb {

// How a level is laid out in its file's grid.
enum class GridLayout {
  // As few rows as the bricks allow: rows a whole brick apart when every
  // brick sits on them, as the shipped levels are written.
  Compact,
  // The editor's own grid, row for row, so problems name the editor's rows.
  EditorRows,
};

// The level file of `level` (docs/content-format.md): plain bricks by the
// shared legend's codes, a code of its own for each kind of mover, a change
// in "bricks" for each pickup, the pickup limits as the HUD's overrides.
std::string levelFileText(const EditorLevel& level, GridLayout layout = GridLayout::Compact);

// `text` as a JSON string, quotes and escapes included.
std::string jsonQuoted(const std::string& text);

}  // namespace bb
