#pragma once
#include <string>

namespace bb {

// A level scene played from a level file on disk in the place of its own
// level file, and the scene to go back to once the player is done with it.
// The engine only carries it from the scene that asks for the visit to the
// level scene, and from there to the scene it goes back to.
struct LevelVisit {
  std::string levelFile;    // the file played, as an absolute path
  std::string returnScene;  // the scene name the way back loads
  std::string title;        // what to call the level; empty: after its file
  // Set on the way back when the file could not be played (its problems,
  // one a line); the level scene never ran.
  std::string failure;
};

}  // namespace bb
