#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelDefs.h"
#include "platform/content/LevelFormat.h"

namespace bb {

// The game's level files (levels/*.json, see docs/content-format.md): a grid
// of brick codes read through the level's legend and the shared
// levels/legend.json, which is read once per content library.
class BrickLevels final : public LevelFormat {
 public:
  std::shared_ptr<const LevelData> read(ContentLibrary& content, const std::string& file, Problems& problems) override;
  std::vector<ObjectDef> expand(ContentLibrary& content, const LevelData& level, Problems& problems) override;
  std::vector<std::string> levelFiles(const ContentLibrary& content) const override;
  // A level file's text, as if read from a file of that name (the level
  // editor checks what it draws this way).
  std::shared_ptr<const LevelDef> readText(ContentLibrary& content, std::string_view text, const std::string& file,
                                           Problems& problems);

 private:
  const std::map<std::string, LegendEntry>& sharedLegend(ContentLibrary& content, Problems& problems);

  std::optional<std::map<std::string, LegendEntry>> _sharedLegend;
  std::vector<std::string> _legendProblems;
};

// The size of a brick made from a template: its box collider, else its
// sprite, else one cell of the default grid; empty for an unknown template.
std::optional<Vec2> brickSize(ContentLibrary& content, const std::string& templateName, Problems& problems);

// The tag a brick made from a template carries: the nearest one given from
// the template out to those it is based on; empty when none is.
std::string brickTag(ContentLibrary& content, const std::string& templateName, Problems& problems);

// Makes every content library read level files as BrickLevels.
void registerBrickLevels();

}  // namespace bb
