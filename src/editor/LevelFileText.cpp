/*
 * Turns an edited level into the JSON text of its file, keeping no state between calls. A first
 * pass over the bricks gives each distinct mover a legend code, and fileGrid then chooses how
 * editor rows map to file rows. The grid is written as rows of codes, and the pickups met on the
 * way are held back for a list of their own after it.
 */
#include "editor/LevelFileText.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace bb {

std::string jsonQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte would be negative and pass the control-character test; as
    // unsigned, bytes from 0x80 up go through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

namespace {

// Rounds to thousandths, and %g drops trailing zeros and the noise of widening a float: 0.3f gives
// "0.3", 1.2346f gives "1.235".
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(std::round(v * 1000.f) / 1000.f));
  return text;
}

// A mover's legend entry: one per kind, motion and speed the level uses.
using MoverKey = std::tuple<BrickKind, Motion, float>;

// The text stops after the speed's colon, so the caller must add the number.
const char* motionFields(Motion motion) {
  switch (motion) {
    case Motion::Sideways:
      return R"("movesHorizontally": true, "horizontalSpeed": )";
    case Motion::UpDown:
      return R"("movesVertically": true, "verticalSpeed": )";
    case Motion::Spins:
      return R"("rotates": true, "rotateSpeed": )";
    case Motion::Still:
      break;
  }
  return "";
}

const char* pickupFields(Pickup pickup) {
  switch (pickup) {
    case Pickup::Bomb:
      return R"("explodes": true)";
    case Pickup::LightsOutBomb:
      return R"("explodes": true, "lightsOutBomb": true)";
    case Pickup::ExtraBall:
      return R"("hasBallBonus": true)";
    case Pickup::PaddlePlus:
      return R"("hasPaddlePlusBonus": true)";
    case Pickup::PaddleMinus:
      return R"("hasPaddleMinusBonus": true)";
    case Pickup::None:
      break;
  }
  return "";
}

// Codes for movers: lower-case letters first (the shared legend's are
// capitals), then numbered ones.
std::string moverCode(size_t n) {
  // n counts from 0: 0 is "a", 25 is "z", 26 is "m1". The digit keeps the later codes apart from
  // the plain "m" of 12.
  if (n < 26) return std::string(1, static_cast<char>('a' + n));
  return "m" + std::to_string(n - 25);
}

// File row r stands for editor row offset + r * step.
struct FileGrid {
  int step = 1;    // editor rows per file row
  int offset = 0;  // the editor row of file row 0
  int rows = 1;
};

// Compact halves the rows when all bricks sit on rows of one parity: rows 3, 5 and 9 give step 2,
// offset 1 and (9 - 1) / 2 + 1 = 5 file rows. Otherwise the same bricks take 10 rows from row 0.
// An empty level keeps the defaults, one row of dots.
FileGrid fileGrid(const EditorLevel& level, GridLayout layout) {
  FileGrid g;
  if (level.bricks.empty()) return g;
  const int parity = level.bricks.begin()->first.row % 2;
  bool sameParity = true;
  int last = 0;
  for (const auto& [cell, brick] : level.bricks) {
    sameParity = sameParity && cell.row % 2 == parity;
    last = std::max(last, cell.row);
  }
  if (layout == GridLayout::Compact && sameParity) {
    g.step = 2;
    g.offset = parity;
  }
  g.rows = (last - g.offset) / g.step + 1;
  return g;
}

}  // namespace

std::string levelFileText(const EditorLevel& level, GridLayout layout) {
  std::map<MoverKey, std::string> movers;
  for (const auto& [cell, brick] : level.bricks) {
    if (brick.motion == Motion::Still) continue;
    const MoverKey key{brick.kind, brick.motion, brick.speed};
    // The size is read before the insertion, so the first mover gets code 0. Codes follow the
    // order of the bricks but the map is walked by key, so the legend may list "b" before "a".
    if (!movers.contains(key)) movers.emplace(key, moverCode(movers.size()));
  }
  const FileGrid g = fileGrid(level, layout);

  std::string out = "{\n";
  out += "  \"name\": " + jsonQuoted(level.name) + ",\n";
  out += "  \"description\": " + jsonQuoted(level.description) + ",\n";
  out += "  \"targetScore\": " + std::to_string(level.targetScore) + ",\n";
  if (!movers.empty()) {
    out += "  \"legend\": {\n";
    size_t n = 0;
    for (const auto& [key, code] : movers) {
      const auto& [kind, motion, speed] = key;
      out += "    " + jsonQuoted(code) + ": {\"template\": " + jsonQuoted(std::string(templateOf(kind))) +
             ", \"fields\": {" + motionFields(motion) + number(speed) + "}}" + (++n < movers.size() ? ",\n" : "\n");
    }
    out += "  },\n";
  }
  // Origin and cell height make up for the offset and step, so a brick keeps its world height in
  // either layout.
  out += "  \"origin\": [0, " + number(grid::kTopRowY - static_cast<float>(g.offset) * grid::kCellHeight) + "],\n";
  out += "  \"cell\": [" + number(grid::kCellWidth) + ", " + number(static_cast<float>(g.step) * grid::kCellHeight) +
         "],\n";
  out += "  \"grid\": [\n";
  std::vector<std::pair<Cell, Pickup>> pickups;
  for (int r = 0; r < g.rows; ++r) {
    std::string row;
    for (int c = 0; c < grid::kColumns; ++c) {
      // Codes may be longer than one character, so a space parts them.
      if (c > 0) row += ' ';
      const auto it = level.bricks.find(Cell{g.offset + r * g.step, c});
      if (it == level.bricks.end()) {
        row += '.';
        continue;
      }
      const EditorBrick& brick = it->second;
      // at() finds every mover because the first pass used the same three fields as its key;
      // change both together.
      row += brick.motion == Motion::Still ? std::string(legendCodeOf(brick.kind))
                                           : movers.at(MoverKey{brick.kind, brick.motion, brick.speed});
      // Stored with the file row, not the editor row: with offset 1 and step 2, editor row 5 is
      // file row 2.
      if (brick.pickup != Pickup::None) pickups.emplace_back(Cell{r, c}, brick.pickup);
    }
    out += "    " + jsonQuoted(row) + (r + 1 < g.rows ? ",\n" : "\n");
  }
  out += "  ],\n";
  if (!pickups.empty()) {
    out += "  \"bricks\": [\n";
    for (size_t i = 0; i < pickups.size(); ++i) {
      const auto& [cell, pickup] = pickups[i];
      out += "    {\"row\": " + std::to_string(cell.row) + ", \"column\": " + std::to_string(cell.column) +
             ", \"fields\": {" + pickupFields(pickup) + "}}" + (i + 1 < pickups.size() ? ",\n" : "\n");
    }
    out += "  ],\n";
  }
  // Always written, which is why the sections before it can end in a comma.
  out += "  \"overrides\": [\n";
  out += "    {\"object\": \"HUD\", \"component\": \"GameHUD\", \"fields\": {\"powerupsHardLimit\": " +
         std::to_string(level.powerupsHardLimit) +
         ", \"powerupsSoftLimit\": " + std::to_string(level.powerupsSoftLimit) +
         ", \"touchControls\": " + (level.touchControls ? "true" : "false") + "}}\n";
  out += "  ]\n}\n";
  return out;
}

}  // namespace bb
