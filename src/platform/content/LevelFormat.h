#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Defs.h"
#include "platform/content/Problems.h"

namespace bb {

class ContentLibrary;

// A level file as the game's level format read it. The engine keeps it
// with its scene and hands it back to the format to make objects of; it
// only reads the file name, the overrides, the name and the target score.
struct LevelData {
  virtual ~LevelData() = default;
  std::string file;
  std::vector<OverrideDef> overrides;  // on scene objects, after the scene's own
  // The level's own name and gold score, when its file gives them: a level
  // played from a file is listed and rated by them.
  std::string name;
  std::optional<int32_t> targetScore;
};

// The game's level files: a scene file may name one ("level"), which the
// engine reads through the format the game registered. Reading only looks at
// the file; expanding (when the scene is built) makes the objects, and may
// look at templates and art through the content library.
class LevelFormat {
 public:
  virtual ~LevelFormat() = default;
  // A level file (a path under the content root, or any path on disk); null
  // when it cannot be read (the problems say why).
  virtual std::shared_ptr<const LevelData> read(ContentLibrary& content, const std::string& file,
                                                Problems& problems) = 0;
  // The objects `level` adds to its scene, after the scene's own.
  virtual std::vector<ObjectDef> expand(ContentLibrary& content, const LevelData& level, Problems& problems) = 0;
  // The level files of the content, which a content check reads even when
  // no scene names them.
  virtual std::vector<std::string> levelFiles(const ContentLibrary& content) const = 0;
};

// The game's level format; each content library makes its own (a format may
// keep what it read of that library's files). Without one, a scene that
// names a level file is a content problem.
using LevelFormatMaker = std::function<std::unique_ptr<LevelFormat>()>;
void registerLevelFormat(LevelFormatMaker make);
std::unique_ptr<LevelFormat> makeLevelFormat();

}  // namespace bb
