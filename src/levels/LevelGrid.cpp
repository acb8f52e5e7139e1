/*
 * Turns a parsed level file into the list of brick objects a scene is built from, in two stages.
 * readLevel, with readLegend for the codes, decodes the file into a LevelDef, and expandLevel
 * later walks its grid to size, place and check each brick. Mistakes go to the shared Problems
 * list and work carries on with what could be read, so one pass can report many of them. Values
 * that failed therefore stay empty or at a default, and the second stage has to cope with them.
 * The source nodes kept beside the data let that stage point its messages at the right place in
 * the file.
 */
#include "levels/LevelGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <unordered_map>

#include "levels/LevelLayout.h"
#include "platform/content/ValueDecode.h"
#include "platform/core/Tags.h"

namespace bb {
namespace {

// The keys checkKeys is given for the top level of a file; a key that readLevel starts to read has
// to be added here too.
const std::vector<std::string> kLevelKeys = {"name", "description", "targetScore", "legend",   "origin",
                                             "cell", "grid",        "bricks",      "overrides"};
// A target no score of a level reaches in practice, and still a whole number.
constexpr int32_t kMaxTargetScore = 100'000'000;
const std::vector<std::string> kLegendKeys = {"template", "tag", "component", "fields", "overrides"};
const std::vector<std::string> kChangeKeys = {"row", "column", "component", "fields", "overrides"};

// Bricks that only touch (a tiny rounding overlap) are neighbours, not a mistake.
constexpr float kOverlapTolerance = 0.01f;
// Bricks stacked on one spot overlap in every pair: a thousand of them would
// make half a million messages, and take seconds. Past this many the level
// is plainly broken, and the rest go unsaid (and uncompared).
constexpr size_t kMaxOverlapReports = 100'000;

// Rounds to three decimals for messages, so float noise does not show: 7.4999 prints as 7.5 and
// 12.34567 as 12.346.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(v * 1000.f) / 1000.f);
  return text;
}

// Any run of whitespace separates two codes, so rows may be padded to line up: "A  B ." gives
// three codes. A blank row gives none.
std::vector<std::string> splitCodes(const std::string& row) {
  std::vector<std::string> codes;
  std::istringstream in(row);
  std::string code;
  while (in >> code) codes.push_back(code);
  return codes;
}

// A legend entry's or a brick change's "fields" (for one component, the
// brick's behaviour unless it names another) and "overrides" (any
// component of the brick or its children).
std::vector<OverrideDef> brickOverrides(const Value& v, const std::vector<std::string>& ownKeys, DefReader& reader) {
  std::vector<OverrideDef> list;
  // "fields" goes into the list before "overrides", and the list is applied in order.
  if (v.find("fields")) list.push_back(reader.override(v, false, kBrickComponent, ownKeys));
  if (const Value* more = v.find("overrides")) {
    for (OverrideDef& o : reader.overrides(*more, false)) list.push_back(std::move(o));
  }
  return list;
}

// Returns an entry even when something is wrong with it. The code then still counts as known, and
// an empty templateName tells expandLevel that the fault was already reported.
LegendEntry legendEntry(const Value& v, DefReader& reader, Problems& problems) {
  LegendEntry entry;
  // Kept because whether the template exists is only found out in expandLevel, which reports it at
  // this node.
  entry.at = v;
  if (v.isString()) {
    entry.templateName = v.asString();
    return entry;
  }
  if (!v.isObject()) {
    problems.add(v, expected("a template name or { \"template\", \"tag\", \"fields\" }", v));
    return entry;
  }
  checkKeys(v, kLegendKeys, problems);
  if (const Value* t = v.find("template"))
    decode(*t, entry.templateName, problems);
  else
    problems.add(v, "a legend entry needs a \"template\"");
  if (const Value* t = v.find("tag")) {
    std::string tag;
    if (decode(*t, tag, problems)) {
      // An empty tag is let through and stored, so the entry holds an empty string, which differs
      // from having no tag at all. An unknown tag is reported but stored as well.
      if (!tag.empty() && !isKnownTag(tag)) {
        problems.add(*t, "unknown tag \"" + tag + "\"" + didYouMean(tag, knownTags()));
      }
      entry.tag = tag;
    }
  }
  entry.fields = brickOverrides(v, kLegendKeys, reader);
  return entry;
}

// Row and column are kept beside the box to name the brick in overlap messages and to match it
// against the level's changes.
struct Placed {
  int row, column;
  Vec2 centre, size;
};

// The bricks placed so far, filed by the buckets of a coarse grid that their
// boxes cover, so a new brick is compared with its neighbours only instead
// of with every brick before it.
class PlacedBricks {
 public:
  // Buckets are the size of a cell, so a brick about as big as its cell covers only a few of them.
  explicit PlacedBricks(Vec2 cell) : _bucket{std::max(cell.x, kMinBucket), std::max(cell.y, kMinBucket)} {}

  const std::vector<Placed>& all() const { return _placed; }

  // The bricks placed before that may overlap `box` (half size `half`), in
  // the order they were placed.
  const std::vector<size_t>& near(Vec2 centre, Vec2 half) {
    // The result lives in a member that the next call overwrites, so a caller must be done with it
    // by then.
    _near.clear();
    forBuckets(centre, half, [this](int64_t key) {
      if (auto it = _buckets.find(key); it != _buckets.end())
        _near.insert(_near.end(), it->second.begin(), it->second.end());
    });
    // A brick filed in several of the visited buckets turns up once for each. Sorting brings the
    // repeats together for unique, and since indices grow as bricks are added it also restores the
    // order of placing. Without this one overlap would be reported several times.
    std::sort(_near.begin(), _near.end());
    _near.erase(std::unique(_near.begin(), _near.end()), _near.end());
    return _near;
  }

  void add(const Placed& brick) {
    // The size before push_back is the index the new brick is about to get, so filing has to come
    // first.
    forBuckets(brick.centre, brick.size * 0.5f, [&](int64_t key) { _buckets[key].push_back(_placed.size()); });
    _placed.push_back(brick);
  }

 private:
  // Buckets no smaller than this, so tiny cells do not spread a brick over
  // thousands of them; and bricks far outside the field share the edge
  // buckets (they are reported as outside anyway).
  static constexpr float kMinBucket = 0.5f;
  static constexpr int64_t kMaxBucketIndex = 256;

  template <class Visit>
  void forBuckets(Vec2 centre, Vec2 half, Visit visit) const {
    // floor rather than a plain cast, which rounds towards zero and would put -0.3 and 0.3 in the
    // same bucket.
    const auto index = [](float at, float size) {
      return std::clamp(static_cast<int64_t>(std::floor(at / size)), -kMaxBucketIndex, kMaxBucketIndex);
    };
    // Both ends are included. With buckets of 2.4 by 1, a brick of that size centred on (0, 7.5)
    // spans x from -1.2 to 1.2 and y from 7 to 8, which is buckets -1 to 0 across and 7 to 8 up:
    // four in all. The key is y * 1024 + x; x stays within -256 to 256, so no two buckets share a
    // key.
    const int64_t x0 = index(centre.x - half.x, _bucket.x), x1 = index(centre.x + half.x, _bucket.x);
    const int64_t y0 = index(centre.y - half.y, _bucket.y), y1 = index(centre.y + half.y, _bucket.y);
    for (int64_t y = y0; y <= y1; ++y)
      for (int64_t x = x0; x <= x1; ++x) visit(y * (4 * kMaxBucketIndex) + x);
  }

  Vec2 _bucket;
  std::vector<Placed> _placed;
  // Bucket key to indices into _placed; indices stay right when that vector grows, where pointers
  // would not.
  std::unordered_map<int64_t, std::vector<size_t>> _buckets;
  std::vector<size_t> _near;
};

}  // namespace

std::map<std::string, LegendEntry> readLegend(const Value& v, DefReader& reader, Problems& problems) {
  std::map<std::string, LegendEntry> legend;
  if (!v.isObject()) {
    problems.add(v, expected("an object of code: template", v));
    return legend;
  }
  for (const auto& [code, entry] : v.members()) {
    // Such codes could never be matched: splitCodes cuts rows at whitespace, and expandLevel skips
    // the empty cell's code before it looks in the legend.
    if (code == kEmptyCode || code.empty() || code.find_first_of(" \t\n") != std::string::npos) {
      problems.add(entry, "\"" + code + "\" cannot be a brick code (\".\" is an empty cell; codes have no spaces)");
      continue;
    }
    legend[code] = legendEntry(entry, reader, problems);
  }
  return legend;
}

LevelDef readLevel(const Value& v, const std::map<std::string, LegendEntry>& sharedLegend, DefReader& reader,
                   Problems& problems) {
  LevelDef level;
  level.file = v.file();
  // Copied in first so that the level's own entries, read below, win. An own entry replaces the
  // shared one whole: if the shared one has a tag and the level gives just a template name, the
  // tag is gone.
  level.legend = sharedLegend;
  if (!v.isObject()) {
    problems.add(v, expected("an object", v));
    return level;
  }
  checkKeys(v, kLevelKeys, problems);
  if (const Value* legend = v.find("legend")) {
    for (auto& [code, entry] : readLegend(*legend, reader, problems)) level.legend[code] = std::move(entry);
  }
  if (const Value* name = v.find("name")) decode(*name, level.name, problems);
  if (const Value* text = v.find("description")) decode(*text, level.description, problems);
  if (const Value* target = v.find("targetScore")) {
    int32_t score = 0;
    if (decode(*target, score, problems)) {
      // A score out of range is reported and leaves targetScore as it was.
      if (score < 0 || score > kMaxTargetScore)
        problems.add(*target, expected("a whole number from 0 to " + std::to_string(kMaxTargetScore), *target));
      else
        level.targetScore = score;
    }
  }
  if (const Value* origin = v.find("origin")) decode(*origin, level.origin, problems);
  if (const Value* cell = v.find("cell")) {
    // Falls back to the spacing LevelDef starts with, so the two places must agree. A zero width
    // would put all columns on one spot and bury the real mistake under overlap messages.
    if (decode(*cell, level.cell, problems) && (level.cell.x <= 0 || level.cell.y <= 0)) {
      problems.add(*cell, "cell sizes must be positive");
      level.cell = {2.4f, 1.0f};
    }
  }
  const Value* grid = v.find("grid");
  if (!grid) {
    problems.add(v, "a level needs a \"grid\" of brick codes");
  } else if (!grid->isArray()) {
    problems.add(*grid, expected("an array of rows", *grid));
  } else {
    for (const Value& row : grid->items()) {
      std::string text;
      // A row that does not decode is left out of both lists; expandLevel reads rowValues by the
      // index of rows, so they must stay the same length.
      if (!decode(row, text, problems)) continue;
      level.rows.push_back(splitCodes(text));
      level.rowValues.push_back(row);
      // The first row sets the width, and cellCentre centres the grid by it. A row of another
      // length is reported but kept.
      if (level.rows.back().size() != level.rows.front().size()) {
        problems.add(row, "this row has " + std::to_string(level.rows.back().size()) + " cells, the first has " +
                              std::to_string(level.rows.front().size()));
      }
    }
  }
  if (const Value* bricks = v.find("bricks")) {
    if (!bricks->isArray()) {
      problems.add(*bricks, expected("an array of brick changes", *bricks));
    } else {
      for (const Value& item : bricks->items()) {
        BrickChangeDef change;
        change.at = item;
        if (!item.isObject()) {
          problems.add(item, expected("an object { \"row\", \"column\", \"fields\" }", item));
          continue;
        }
        int32_t n = 0;
        // Left unset unless the number decodes. expandLevel takes an unset row or column as
        // matching any, so { "row": 2 } reaches every brick of row 2, the third from the top.
        if (const Value* r = item.find("row"); r && decode(*r, n, problems)) change.row = n;
        if (const Value* c = item.find("column"); c && decode(*c, n, problems)) change.column = n;
        // Looks for the keys, not the decoded numbers, so a bad number is not reported as a
        // missing key too.
        if (!item.find("row") && !item.find("column"))
          problems.add(item, "a brick change needs a \"row\" or a \"column\"");
        checkKeys(item, kChangeKeys, problems);
        if (!item.find("fields") && !item.find("overrides")) {
          problems.add(item, "a brick change needs \"fields\" or \"overrides\"");
        }
        change.fields = brickOverrides(item, kChangeKeys, reader);
        level.changes.push_back(std::move(change));
      }
    }
  }
  if (const Value* list = v.find("overrides")) level.overrides = reader.overrides(*list, true);
  return level;
}

// With three columns and the default origin and cell, firstColumn is -1, so the columns lie at x =
// -2.4, 0 and 2.4, and row 1 at y = 6.5. The test for zero columns keeps the unsigned subtraction
// from wrapping round.
Vec2 cellCentre(const LevelDef& level, int row, int column) {
  const size_t columns = level.rows.empty() ? 0 : level.rows.front().size();
  const float firstColumn = -0.5f * static_cast<float>(columns > 0 ? columns - 1 : 0);
  return {level.origin.x + (firstColumn + static_cast<float>(column)) * level.cell.x,
          level.origin.y - static_cast<float>(row) * level.cell.y};
}

// A cell whose code or template is unknown yields no brick. One that is out of bounds or overlaps
// is reported but still placed and returned.
std::vector<ObjectDef> expandLevel(const LevelDef& level, const BrickSizeOf& brickSize, Problems& problems) {
  std::vector<ObjectDef> bricks;
  PlacedBricks placed(level.cell);
  size_t overlapReports = 0;
  static const std::vector<size_t> kNone;
  // Only the codes a level uses are looked at: a shared legend may name
  // bricks this level has none of.
  std::map<std::string, std::optional<Vec2>> sizes;
  // Looks each code up once and remembers failures too. The reference handed out stays valid
  // because inserting into a std::map does not move its other elements.
  auto sizeOf = [&](const std::string& code, const LegendEntry& entry) -> const std::optional<Vec2>& {
    auto it = sizes.find(code);
    if (it == sizes.end()) {
      it = sizes.emplace(code, entry.templateName.empty() ? std::nullopt : brickSize(entry.templateName)).first;
    }
    return it->second;
  };

  for (size_t r = 0; r < level.rows.size(); ++r) {
    const Value& rowValue = level.rowValues[r];
    for (size_t c = 0; c < level.rows[r].size(); ++c) {
      const std::string& code = level.rows[r][c];
      if (code == kEmptyCode) continue;
      const int row = static_cast<int>(r), column = static_cast<int>(c);
      auto entry = level.legend.find(code);
      if (entry == level.legend.end()) {
        std::vector<std::string> codes;
        for (const auto& [known, unused] : level.legend) codes.push_back(known);
        problems.add(rowValue,
                     "unknown brick code \"" + code + "\" at " + cellName(row, column) + didYouMean(code, codes));
        continue;
      }
      const std::optional<Vec2>& size = sizeOf(code, entry->second);
      if (!size) {
        if (entry->second.templateName.empty()) continue;  // reported when read
        problems.add(entry->second.at,
                     "unknown template \"" + entry->second.templateName + "\" for the code \"" + code + "\"");
        continue;
      }
      const Vec2 centre = cellCentre(level, row, column);
      const Vec2 half = *size * 0.5f;
      const std::string where = "the brick at " + cellName(row, column);
      // The walls lie evenly about x = 0, so the absolute value tests both at once. The small
      // slack lets a brick flush with a wall pass despite rounding.
      if (std::fabs(centre.x) + half.x > field::kWallX + 1e-4f) {
        problems.add(rowValue, where + " reaches x = " + number(centre.x < 0 ? centre.x - half.x : centre.x + half.x) +
                                   ", outside the walls at x = " + number(-field::kWallX) + " and " +
                                   number(field::kWallX));
      }
      if (centre.y + half.y > field::kTopWallY + 1e-4f) {
        problems.add(rowValue, where + " reaches y = " + number(centre.y + half.y) +
                                   ", above the top wall at y = " + number(field::kTopWallY));
      }
      if (centre.y - half.y < field::kLowestBrickY - 1e-4f) {
        problems.add(rowValue, where + " reaches y = " + number(centre.y - half.y) +
                                   ", below y = " + number(field::kLowestBrickY));
      }
      // Runs before this brick is added, so it is not compared with itself and each pair comes up
      // once, at the later brick. kNone lets both branches be references, which avoids copying the
      // list.
      for (const size_t index : overlapReports < kMaxOverlapReports ? placed.near(centre, half) : kNone) {
        const Placed& other = placed.all()[index];
        // Half sizes added up, less the distance of the centres: two bricks 2.4 wide overlap by 0
        // when 2.4 apart and by 0.4 when 2 apart. Boxes overlap only if both axes do.
        const float overlapX = (half.x + other.size.x * 0.5f) - std::fabs(centre.x - other.centre.x);
        const float overlapY = (half.y + other.size.y * 0.5f) - std::fabs(centre.y - other.centre.y);
        if (overlapX > kOverlapTolerance && overlapY > kOverlapTolerance) {
          problems.add(rowValue, where + " overlaps the brick at " + cellName(other.row, other.column));
          if (++overlapReports == kMaxOverlapReports) {
            problems.add(rowValue, "more bricks overlap; only the first " + std::to_string(kMaxOverlapReports) +
                                       " overlaps are listed");
            break;
          }
        }
      }
      placed.add({row, column, centre, *size});

      ObjectDef brick;
      brick.templateName = entry->second.templateName;
      brick.tag = entry->second.tag;
      brick.position = Vec3{centre.x, centre.y, 0};
      brick.at = rowValue;
      // The legend's fields go first and the matching changes after them, in file order, so what
      // is meant for particular bricks is applied after what holds for the code.
      brick.overrides = entry->second.fields;
      for (const BrickChangeDef& change : level.changes) {
        if ((!change.row || *change.row == row) && (!change.column || *change.column == column)) {
          brick.overrides.insert(brick.overrides.end(), change.fields.begin(), change.fields.end());
        }
      }
      bricks.push_back(std::move(brick));
    }
  }

  // Has to wait until the whole grid is placed. Cells skipped above count as having no brick.
  for (const BrickChangeDef& change : level.changes) {
    bool hits = false;
    for (const Placed& p : placed.all())
      hits = hits || ((!change.row || *change.row == p.row) && (!change.column || *change.column == p.column));
    if (hits) continue;
    std::string which = change.row && change.column ? cellName(*change.row, *change.column)
                        : change.row                ? "row " + std::to_string(*change.row)
                        : change.column             ? "column " + std::to_string(*change.column)
                                                    : std::string();
    // A change with neither row nor column gets no message here; readLevel has already dealt with
    // it.
    if (!which.empty()) problems.add(change.at, "there is no brick at " + which);
  }
  return bricks;
}

}  // namespace bb
