#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace bb {

class Scene;
class SceneLoader;

// Playing a level file from disk in the real level scaffold, then going back
// to the scene that asked for it.
//
// playLevelFile loads the scene of level kLevelFileSlot with the file's
// bricks in place of that level's own: the same HUD, paddle, walls, music,
// countdown and target score as every level. While it runs:
// - the results go under the file's own keys (LevelFileKeys.h), never under
//   a "level" + N key, and nothing is unlocked;
// - the level-complete popup names the level (`title`, else the file's name
//   without its extension) and offers no previous or next level;
// - the ways back, the pause popup's back button and the level-complete
//   popup's level-selection button, load `returnScene`. That scene finds the
//   visit it comes back from in Scene::returnedFrom() (the file, and its
//   problems in `failure` when it could not be played at all: the way back
//   is then taken at once, and the game goes on);
// - restart plays the file again; home goes to the title and quit quits, as
//   from any level.
//
// `levelFile` may be relative (to the working folder); `returnScene` is a
// scene name of the scene list.
inline constexpr int kLevelFileSlot = 1;
void playLevelFile(SceneLoader& scenes, const std::string& levelFile, std::string returnScene, std::string title = {});

// What the level HUDs ask of the scene they run in.
// The played file's name (without its folder), or empty when the scene plays
// its own level.
std::string playedLevelFileName(const Scene& scene);
// What the level-complete popup calls the level a scene plays from a file.
std::string playedLevelTitle(const Scene& scene);
// The score for gold its file gives, read again now; empty when the scene
// plays its own level or the file gives none (the level it stands in for
// lends its own).
std::optional<int32_t> playedLevelTarget(const Scene& scene);
// Takes the way back of a level file; false, doing nothing, when the scene
// plays its own level.
bool leaveLevelFile(Scene& scene);
// Loads the running level again, from the same file when it plays one.
void restartLevel(Scene& scene);

}  // namespace bb
