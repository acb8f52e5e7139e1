// One content file, read both as a scene (includes, level and objects built
// into a scene, no creation hooks run) and as a template built on its own,
// the way the content check builds them. The shipped templates and physics
// and scenes are there for it to refer to.
#include "FuzzSupport.h"
#include "app/GameClasses.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/LoadContext.h"
#include "platform/content/Problems.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace {

const bb::fuzz::ScratchFolder& folder() {
  static const bb::fuzz::ScratchFolder scratch = [] {
    bb::fuzz::quietProblems();
    bb::registerGameClasses();
    bb::fuzz::ScratchFolder made("content");
    for (const char* shipped : {"physics.json", "templates", "scenes", "levels"}) made.copyContent(shipped);
    return made;
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bb::fuzz::ScratchFolder& scratch = folder();
  scratch.write("scenes/fuzz.json", bb::fuzz::text(data, size));
  scratch.write("templates/fuzz.json", bb::fuzz::text(data, size));
  bb::ContentLibrary content(scratch.path());
  bb::Services services;
  bb::Problems problems;
  {
    bb::Scene scene("fuzz", -1, services);
    content.populate(scene, "scenes/fuzz.json", problems);
  }
  bb::Scene scene("fuzz template", -1, services);
  bb::ObjectDef def;
  def.templateName = "fuzz";
  def.at = bb::Value::string("fuzz", std::make_shared<const std::string>("templates/fuzz.json"), {});
  bb::LoadContext context(problems, content.assets(), scene, content.physics(problems).layers);
  bb::SceneBuilder builder(context, content);
  builder.build(def, nullptr);
  context.resolveAll();
  return 0;
}
