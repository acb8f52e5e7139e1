// A level file as --level-file reads it, through the game's level format:
// the shared legend under its own, then expanded into bricks sized from the
// shipped templates.
#include "FuzzSupport.h"
#include "app/GameClasses.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LevelFormat.h"
#include "platform/content/Problems.h"

namespace {

const bb::fuzz::ScratchFolder& folder() {
  static const bb::fuzz::ScratchFolder scratch = [] {
    bb::fuzz::quietProblems();
    bb::registerGameClasses();
    bb::fuzz::ScratchFolder made("level");
    for (const char* shipped : {"physics.json", "templates", "levels/legend.json"}) made.copyContent(shipped);
    return made;
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bb::fuzz::ScratchFolder& scratch = folder();
  scratch.write("level.json", bb::fuzz::text(data, size));
  bb::ContentLibrary content(scratch.path());
  bb::Problems problems;
  if (auto level = content.readLevel((scratch.path() / "level.json").string(), problems)) {
    if (bb::LevelFormat* format = content.levelFormat()) (void)format->expand(content, *level, problems);
  }
  return 0;
}
