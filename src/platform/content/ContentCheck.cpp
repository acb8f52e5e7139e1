#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace bb {
namespace {

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<std::string> checkAllContent(const std::filesystem::path& root) {
  ContentLibrary content(root);
  Problems problems;
  problems.append(content.load());
  problems.append(checkAllContent(content));
  return problems.take();
}

std::vector<std::string> checkAllContent(ContentLibrary& content) {
  const std::filesystem::path& root = content.root();
  Problems problems;
  content.physics(problems);

  // What the build list reaches is built in full; the files it reaches are
  // not read again below.
  std::set<std::string> checked;
  Services services;
  const BuildList& build = content.buildList();
  for (size_t i = 0; i < build.size(); ++i) {
    const BuildList::Entry& entry = build.entries()[i];
    if (!isFile(root / entry.file)) {
      problems.add("build.json", "/scenes/" + std::to_string(i) + "/file", "no scene file \"" + entry.file + "\"");
      continue;
    }
    Scene scene(entry.name, static_cast<int>(i), services);
    content.populate(scene, entry.file, problems);
    checked.insert(entry.file);
    if (std::optional<SceneDef> def = content.readScene(entry.file, problems); def && def->level) {
      checked.insert(def->level->file);
    }
  }

  for (const std::string& file : content.filesIn("scenes")) {
    if (checked.contains(file)) continue;
    if (std::optional<SceneDef> def = content.readScene(file, problems); def && def->level) {
      checked.insert(def->level->file);
    }
  }
  if (LevelFormat* levels = content.levelFormat()) {
    for (const std::string& file : levels->levelFiles(content)) {
      if (checked.contains(file)) continue;
      if (std::shared_ptr<const LevelData> level = content.readLevel(file, problems)) {
        levels->expand(content, *level, problems);
      }
    }
  }
  for (const std::string& name : content.templateNames()) {
    Scene scene("template check", -1, services);
    ObjectDef def;
    def.templateName = name;
    def.at = Value::string(name, std::make_shared<const std::string>("templates/" + name + ".json"), {});
    Problems local;
    LoadContext context(local, content.assets(), scene, content.physics(local).layers);
    SceneBuilder builder(context, content);
    builder.build(def, nullptr);
    context.resolveAll();
    problems.append(local.lines());
  }
  return problems.take();
}

}  // namespace bb
