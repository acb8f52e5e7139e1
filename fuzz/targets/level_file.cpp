// A level file as --level-file reads it: the shared legend under its own,
// then its grid expanded into bricks sized from the shipped templates.
#include "FuzzSupport.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LevelGrid.h"
#include "platform/content/Problems.h"

namespace {

const bb::fuzz::ScratchFolder& folder() {
  static const bb::fuzz::ScratchFolder scratch = [] {
    bb::fuzz::quietProblems();
    bb::fuzz::ScratchFolder made("level");
    made.copyContent("physics.json");
    made.copyContent("templates");
    made.copyContent("levels/legend.json");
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
    (void)bb::expandLevel(
        *level, [&](const std::string& name) { return content.brickSize(name, problems); }, problems);
  }
  return 0;
}
