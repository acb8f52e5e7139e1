#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "editor/EditorLevel.h"
#include "support/ScratchFolder.h"

namespace bb::test {

// The editor run headless through the program's own entry point, steered by
// an input script, with a settings file (and so a levels folder) of the
// test's own scratch folder.
class EditorRun {
 public:
  EditorRun();

  // Runs `brickbreaker --headless --editor` with the script's lines (a dump
  // of the last frame is added); the exit code.
  int run(const std::vector<std::string>& script, const std::vector<std::string>& more = {});
  // The last run's dump, and the LevelEditor's fields in it.
  const nlohmann::json& dump() const { return _dump; }
  nlohmann::json editor() const;
  // The text of a UI element of the last dump.
  std::string uiText(const std::string& path) const;

  // "X Y": the screen pixel of a cell's centre at the run's 1280x720.
  static std::string at(Cell cell);
  std::string levelsFolder() const { return _scratch.path("levels"); }
  // Later runs have no --store, and so no levels folder.
  void withoutStore() { _store = false; }
  const ScratchFolder& scratch() const { return _scratch; }

 private:
  ScratchFolder _scratch{"editor-run"};
  nlohmann::json _dump;
  bool _store = true;
};

// The drawn level saved by the script test, as the editor writes it.
std::string fixture(const std::string& name);

}  // namespace bb::test
