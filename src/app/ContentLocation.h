#pragma once
#include <string>
#include <vector>

namespace bb {

// Where the game's content is: the folder found, or (folder empty) an error
// that names every place looked.
struct ContentLocation {
  std::string folder;
  std::string error;
};

// The places a program in `programFolder` looks for its content, in order:
// beside itself (a build tree), then the shared data folder of an installed
// tree (<prefix>/share/brickbreaker beside <prefix>/bin or <prefix>/games).
std::vector<std::string> contentCandidates(const std::string& programFolder);

// An explicit folder (--content) is used alone; without one the first
// candidate that is a folder wins.
ContentLocation locateContent(const std::string& programFolder, const std::string& explicitFolder);

}  // namespace bb
