/*
 * Reads one level file through the library, expands it only for the problems that brings up, and
 * returns its name, target score and all problem lines joined by newlines.
 */
#include "platform/content/ContentLevelFiles.h"

#include "platform/content/ContentLibrary.h"

namespace bb {

LevelFiles::Reading ContentLevelFiles::read(const std::string& path) {
  Reading reading;
  Problems problems;
  if (std::shared_ptr<const LevelData> level = _content->readLevel(path, problems)) {
    reading.name = level->name;
    reading.targetScore = level->targetScore;
    // The bricks' checks (walls, overlaps, movers' room) come with expanding.
    _content->levelFormat()->expand(*_content, *level, problems);
  }
  for (const std::string& line : problems.lines()) {
    if (!reading.problems.empty()) reading.problems += '\n';
    reading.problems += line;
  }
  return reading;
}

}  // namespace bb
