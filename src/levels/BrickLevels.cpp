/*
 * Reads level files and turns them into brick objects. A level is read from a file or from text
 * together with a legend that all levels share, and expand then makes the bricks and has their
 * layout checked. For that check it works each brick's grid cell back from its position and finds
 * its size and tag by walking from its template to the templates that one is based on. Mistakes
 * are gathered in the caller's Problems, while those that show up again when a brick is built go
 * to a scratch list.
 */
#include "levels/BrickLevels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "levels/LevelGrid.h"
#include "levels/LevelLayout.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/DefReader.h"
#include "platform/content/JsonReader.h"
#include "platform/content/ValueDecode.h"
#include "platform/render/Sprite.h"

namespace bb {
namespace {

const char* const kLevelFolder = "levels";
const char* const kSharedLegendFile = "levels/legend.json";
// Used when a template has neither a collider nor a sprite to measure, or cannot be read.
constexpr Vec2 kDefaultBrickSize{2.4f, 1.0f};

// The last "size" given to a BoxCollider2D of a template's root layers.
std::optional<Vec2> colliderSize(const ObjectDef& root, Problems& scratch) {
  std::optional<Vec2> size;
  for (const ComponentDef& c : root.components) {
    if (c.type != "BoxCollider2D") continue;
    // A collider that names no size counts as 1 by 1.
    Vec2 s{1, 1};
    if (const Value* v = c.fields.find("size")) decode(*v, s, scratch);
    size = s;
  }
  // Overrides are read after the components and so win over them. One aimed at a child object is
  // skipped, as the size wanted is that of the root.
  for (const OverrideDef& o : root.overrides) {
    if (o.component != "BoxCollider2D" || !o.object.empty()) continue;
    Vec2 s;
    if (const Value* v = o.fields.find("size"); v && decode(*v, s, scratch)) size = s;
  }
  return size;
}

std::optional<std::string> spriteName(const ObjectDef& root) {
  std::optional<std::string> name;
  for (const ComponentDef& c : root.components) {
    const Value* v = c.type == "SpriteRenderer" ? c.fields.find("sprite") : nullptr;
    if (v && v->isString()) name = v->asString();
  }
  return name;
}

// A Brick field of one brick as the level sets it: the legend's and the
// changes' overrides in order, the last one given winning.
template <class T>
T brickField(const ObjectDef& brick, const char* name, T value) {
  Problems scratch;  // a wrong type is reported when the brick is built
  for (const OverrideDef& o : brick.overrides) {
    if (o.component != kBrickComponent || !o.object.empty()) continue;
    if (const Value* v = o.fields.find(name)) decode(*v, value, scratch);
  }
  return value;
}

// The brick's cell, back from where the grid put it.
LaidBrick laidBrick(const LevelDef& level, const ObjectDef& brick, Vec2 size, std::string tag) {
  LaidBrick b;
  b.centre = {brick.position->x, brick.position->y};
  const size_t columns = level.rows.empty() ? 0 : level.rows.front().size();
  // The grid is centred on the origin: five columns start at -2, so with a cell width of 2.5 and
  // the origin at 0, a brick at x 2.5 is in column 3. The test for zero keeps the unsigned count
  // from wrapping round.
  const float firstColumn = -0.5f * static_cast<float>(columns > 0 ? columns - 1 : 0);
  b.column = static_cast<int>(std::lround((b.centre.x - level.origin.x) / level.cell.x - firstColumn));
  // Rows count downwards while y grows upwards, hence the swapped subtraction. Rounding absorbs
  // small float errors.
  b.row = static_cast<int>(std::lround((level.origin.y - b.centre.y) / level.cell.y));
  b.size = size;
  b.tag = std::move(tag);
  b.sideways = brickField(brick, "movesHorizontally", false);
  b.upDown = brickField(brick, "movesVertically", false);
  b.spins = brickField(brick, "rotates", false);
  return b;
}

}  // namespace

// Reads the legend on first use and keeps it. Its problems are kept as well and handed to every
// caller, so each level read reports them and not just the first.
const std::map<std::string, LegendEntry>& BrickLevels::sharedLegend(ContentLibrary& content, Problems& problems) {
  if (!_sharedLegend) {
    Problems legendProblems;
    // Filled before the file is looked at, so a missing or unreadable legend leaves an empty one
    // and is not tried again. A missing file is no problem in itself.
    _sharedLegend.emplace();
    std::error_code ec;
    if (std::filesystem::is_regular_file(content.root() / kSharedLegendFile, ec)) {
      if (std::optional<Value> v = readJsonFile(content.root(), kSharedLegendFile, legendProblems)) {
        DefReader reader(legendProblems);
        _sharedLegend = readLegend(*v, reader, legendProblems);
      }
    }
    _legendProblems = legendProblems.take();
  }
  problems.append(_legendProblems);
  return *_sharedLegend;
}

std::shared_ptr<const LevelData> BrickLevels::read(ContentLibrary& content, const std::string& file,
                                                   Problems& problems) {
  const auto& legend = sharedLegend(content, problems);
  const std::optional<Value> v = readJsonFile(content.root(), file, problems);
  if (!v) return nullptr;
  DefReader reader(problems);
  return std::make_shared<const LevelDef>(readLevel(*v, legend, reader, problems));
}

// Works like read, but on text already in memory; `file` goes to the parser along with it. Text
// that does not parse gives null.
std::shared_ptr<const LevelDef> BrickLevels::readText(ContentLibrary& content, std::string_view text,
                                                      const std::string& file, Problems& problems) {
  const auto& legend = sharedLegend(content, problems);
  const std::optional<Value> v = parseJson(text, file, problems);
  if (!v) return nullptr;
  DefReader reader(problems);
  return std::make_shared<const LevelDef>(readLevel(*v, legend, reader, problems));
}

std::vector<ObjectDef> BrickLevels::expand(ContentLibrary& content, const LevelData& data, Problems& problems) {
  // The cast is unchecked: `data` must come from read or readText, which both make a LevelDef.
  const auto& level = static_cast<const LevelDef&>(data);
  const auto sizeOf = [&](const std::string& name) { return brickSize(content, name, problems); };
  std::vector<ObjectDef> bricks = expandLevel(level, sizeOf, problems);
  std::vector<LaidBrick> laid;
  laid.reserve(bricks.size());
  // Size and tag are looked up once per template, as many bricks share one.
  std::map<std::string, std::pair<Vec2, std::string>> shapes;
  for (const ObjectDef& brick : bricks) {
    auto shape = shapes.find(brick.templateName);
    if (shape == shapes.end()) {
      const Vec2 size = brickSize(content, brick.templateName, problems).value_or(kDefaultBrickSize);
      shape =
          shapes.emplace(brick.templateName, std::pair{size, brickTag(content, brick.templateName, problems)}).first;
    }
    // A tag set on the brick itself goes before its template's.
    laid.push_back(laidBrick(level, brick, shape->second.first, brick.tag.value_or(shape->second.second)));
  }
  // The check only adds to the problems; the bricks are returned either way.
  checkLayout(level, laid, problems);
  return bricks;
}

std::vector<std::string> BrickLevels::levelFiles(const ContentLibrary& content) const {
  std::vector<std::string> files = content.filesIn(kLevelFolder);
  // The shared legend lies in the same folder but is not a level.
  std::erase(files, std::string(kSharedLegendFile));
  return files;
}

// Gives nothing only when the named template does not exist. A base that cannot be found ends the
// walk with the default size, even if a collider was already met.
std::optional<Vec2> brickSize(ContentLibrary& content, const std::string& templateName, Problems& problems) {
  std::optional<Vec2> collider;
  std::optional<std::string> sprite;
  Vec3 scale{1, 1, 1};
  bool scaled = false;
  // From the template itself out to the templates it is based on; what the
  // outer ones give wins, as when the brick is built.
  std::vector<std::string> seen;
  std::string name = templateName;
  while (!name.empty()) {
    // Stops templates that are based on each other in a circle.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) break;  // reported when built
    seen.push_back(name);
    const TemplateDef* t = content.findTemplate(name, problems);
    if (!t) {
      // Only an unknown brick template is the level's mistake; the rest are
      // reported when the brick is built.
      if (seen.size() == 1 && !content.templateExists(name)) return std::nullopt;
      return kDefaultBrickSize;
    }
    Problems scratch;
    if (!collider) collider = colliderSize(t->root, scratch);
    if (!sprite) sprite = spriteName(t->root);
    // The outermost scale replaces those further in; they are not multiplied.
    if (!scaled && t->root.scale) {
      scale = *t->root.scale;
      scaled = true;
    }
    name = t->root.templateName;
  }
  Vec2 size = kDefaultBrickSize;
  // A collider goes before a sprite, even when the sprite was given by a template further out.
  if (collider)
    size = *collider;
  else if (const Sprite* s = sprite ? content.assets().sprite(*sprite) : nullptr)
    size = s->worldSize();
  // A mirrored brick has a negative scale but still takes up room: 2.4 by 1 scaled by -0.5 and 1
  // gives 1.2 by 1.
  return Vec2{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

// The first tag met on the way wins, and the result is empty when the walk ends without one.
std::string brickTag(ContentLibrary& content, const std::string& templateName, Problems& problems) {
  std::vector<std::string> seen;
  for (std::string name = templateName; !name.empty();) {
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) break;
    seen.push_back(name);
    const TemplateDef* t = content.findTemplate(name, problems);
    if (!t) break;
    if (t->root.tag) return *t->root.tag;
    name = t->root.templateName;
  }
  return {};
}

void registerBrickLevels() {
  // Hands over a factory, so each reader made has its own copy of the legend.
  registerLevelFormat([] { return std::make_unique<BrickLevels>(); });
}

}  // namespace bb
