/*
 * Turns the program's folder and an optional explicit folder into the content folder to use, or
 * into a message for the command line. Only that the folder exists is tested, not what it holds.
 */
#include "app/ContentLocation.h"

#include <filesystem>

namespace bb {
namespace {

bool isFolder(const std::string& path) {
  // With an error code, a path that cannot be examined counts as no folder instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::vector<std::string> contentCandidates(const std::string& programFolder) {
  if (programFolder.empty()) return {"content"};
  const std::filesystem::path here(programFolder);
  // Worked out on the text alone: /usr/games/../share/brickbreaker becomes
  // /usr/share/brickbreaker.
  const std::filesystem::path installed = (here / ".." / "share" / "brickbreaker").lexically_normal();
  return {(here / "content").string(), installed.string()};
}

ContentLocation locateContent(const std::string& programFolder, const std::string& explicitFolder) {
  if (!explicitFolder.empty()) {
    if (isFolder(explicitFolder)) return {explicitFolder, {}};
    return {{}, "the content folder " + explicitFolder + " (--content) does not exist"};
  }
  const std::vector<std::string> candidates = contentCandidates(programFolder);
  std::string looked;
  for (const std::string& candidate : candidates) {
    if (isFolder(candidate)) return {candidate, {}};
    looked += (looked.empty() ? "" : ", ") + candidate;
  }
  return {{}, "no content folder found (looked in " + looked + "): name one with --content DIR"};
}

}  // namespace bb
