/*
 * Runs all content through the same reading and building code as the game and gathers the problems
 * instead of stopping at the first. Scenes come first, because building them fills two collections
 * used later: `checked`, the scene and level files already covered, and `wants`, the template
 * names that behaviours ask for. Leftover level files, templates, wanted names, skins and finally
 * the art and sound files follow.
 */
#include "platform/content/ContentCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>

#include "platform/content/AssetFileCheck.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SkinReader.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiSkin.h"

namespace bb {
namespace {

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The templates the behaviours of a scene copy by name while it runs, each
// with the first scene and class that asks for it.
using TemplateWants = std::map<std::string, std::string>;

void noteTemplatesAskedFor(const Scene& scene, const std::string& file, TemplateWants& wants) {
  for (const auto& object : scene.objects()) {
    for (const auto& component : object->components()) {
      const Component& held = *component;
      // typeid on a reference gives the object's actual class, not Component, which is what the
      // registry is keyed by.
      const ClassInfo* info = Registry::global().byType(typeid(held));
      if (!info) continue;
      // try_emplace keeps the first asker, so a missing template is reported once however many
      // scenes want it.
      for (const std::string& name : info->templates) wants.try_emplace(name, info->name + " in " + file);
    }
  }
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
  // Called only for its problems, so that mistakes in the shared physics settings show up even if
  // every scene brings its own.
  content.physics(problems);

  // Every scene is built in full, those of the build list and the others
  // (the older screens', the sandbox's); the level files they reach are not
  // read again below.
  std::set<std::string> checked;
  TemplateWants wants;
  Services services;
  auto buildScene = [&](const std::string& file, const std::string& name, int index) {
    // The scene lives only for this call; what outlasts it in `wants` and `checked` is plain
    // strings.
    Scene scene(name, index, services);
    content.populate(scene, file, problems);
    noteTemplatesAskedFor(scene, file, wants);
    checked.insert(file);
    // populate() does not hand back the definition, so the file is read again to learn which level
    // it reached, includes counted.
    if (std::optional<SceneDef> def = content.readScene(file, problems); def && def->level) {
      checked.insert(def->level->file);
    }
  };
  const BuildList& build = content.buildList();
  for (size_t i = 0; i < build.size(); ++i) {
    const BuildList::Entry& entry = build.entries()[i];
    if (!isFile(root / entry.file)) {
      problems.add("build.json", "/scenes/" + std::to_string(i) + "/file", "no scene file \"" + entry.file + "\"");
      continue;
    }
    // A file listed twice is built once, with the name and index of its first entry.
    if (!checked.contains(entry.file)) buildScene(entry.file, entry.name, static_cast<int>(i));
  }
  for (const std::string& file : content.filesIn("scenes")) {
    // Index -1 marks a scene outside the build list; "scenes/sandbox.json" is built under the name
    // "sandbox".
    if (!checked.contains(file)) buildScene(file, std::filesystem::path(file).stem().string(), -1);
  }

  if (LevelFormat* levels = content.levelFormat()) {
    for (const std::string& file : levels->levelFiles(content)) {
      if (checked.contains(file)) continue;
      if (std::shared_ptr<const LevelData> level = content.readLevel(file, problems)) {
        // The expanded objects are dropped; expanding is what runs the checks on the bricks.
        levels->expand(content, *level, problems);
      }
    }
  }
  for (const std::string& name : content.templateNames()) {
    Scene scene("template check", -1, services);
    ObjectDef def;
    def.templateName = name;
    // This definition comes from no file, so it is given the template's path as the place its
    // problems point to.
    def.at = Value::string(name, std::make_shared<const std::string>("templates/" + name + ".json"), {});
    Problems local;
    LoadContext context(local, content.assets(), scene, content.physics(local).layers);
    SceneBuilder builder(context, content);
    builder.build(def, nullptr);
    // References report into `local` only when resolved, so this has to come before the lines are
    // copied out.
    context.resolveAll();
    problems.append(local.lines());
  }
  for (const auto& [name, askedBy] : wants) {
    if (!content.templateExists(name)) {
      problems.add("templates/" + name + ".json", "/",
                   "missing, but " + askedBy + " copies the template \"" + name + "\" while it runs");
    }
  }
  for (const std::string& file : content.filesIn("skins")) {
    loadSkinFile(root, std::filesystem::path(file).stem().string(), content.assets(), problems);
  }
  checkArtAndSoundFiles(root, problems);
  return problems.take();
}

}  // namespace bb
