/*
 * Builds the rows of the player's level list from a folder. listMyLevels collects the paths, sorts
 * them and hands each to readLevel, which turns any failure into the row's problem text instead of
 * dropping the file. Titles and reader problems are cut to row length by shortened, which counts
 * UTF-8 characters rather than bytes.
 */
#include "menus/MyLevelsList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/LevelFiles.h"

namespace bb {

namespace {

namespace fs = std::filesystem;

constexpr char kLevelExtension[] = ".json";

}  // namespace

std::string shortened(const std::string& text, std::size_t characters) {
  constexpr std::string_view kCut = "...";
  // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
  const auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  if (static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isLead)) <= characters) return text;
  // Keep what leaves room for the mark, cutting before a character's first byte.
  std::size_t kept = 0;
  // With 48 characters allowed, the loop stops at the first byte of the 46th, so 45 and the "..."
  // make 48. The limit must be at least 3, or the unsigned subtraction wraps round and nothing is
  // cut.
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    if (isLead(text[end]) && kept++ == characters - kCut.size()) break;
  }
  return text.substr(0, end) + std::string(kCut);
}

// The reader names the file in every line; on its own row the player
// knows which file it is.
std::string problemForPlayer(const std::string& problems, const std::string& path) {
  const size_t firstEnd = problems.find('\n');
  std::string first = problems.substr(0, firstEnd);
  const std::string prefix = path + ": ";
  if (first.rfind(prefix, 0) == 0) first.erase(0, prefix.size());
  if (firstEnd == std::string::npos) return shortened(first, kMaxProblem);
  // Each line break stands for one further problem: "a\nb\nc" gives " (and 2 more)". Those 13
  // characters come off the limit first, leaving 127 of 140 for the problem itself.
  const std::string more = " (and " + std::to_string(std::count(problems.begin(), problems.end(), '\n')) + " more)";
  return shortened(first, kMaxProblem - more.size()) + more;
}

namespace {

MyLevel readLevel(LevelFiles& files, const fs::path& path) {
  MyLevel level{path.string(), path.filename().string(), path.stem().string(), {}};
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) {
    level.problem = "cannot be read: " + error.message();
    return level;
  }
  // Checked before the read, so an oversized file is never loaded. Exactly 1048576 bytes still
  // passes.
  if (size > kMaxLevelFileBytes) {
    level.problem = "too big for a level (" + std::to_string(size / 1024) + " KB)";
    return level;
  }
  const LevelFiles::Reading reading = files.read(level.path);
  if (!reading.name.empty()) level.title = reading.name;
  level.title = shortened(level.title, kMaxTitle);
  if (!reading.problems.empty()) level.problem = problemForPlayer(reading.problems, level.path);
  return level;
}

}  // namespace

std::vector<MyLevel> listMyLevels(LevelFiles& files, const std::string& folder, std::string& error) {
  std::vector<MyLevel> levels;
  std::error_code failure;
  if (folder.empty() || !fs::exists(folder, failure)) return levels;
  // Absolute, as the level visit it comes back from names the file.
  const fs::path where = fs::absolute(folder, failure);
  std::vector<fs::path> paths;
  for (fs::directory_iterator it(where, failure), end; !failure && it != end; it.increment(failure)) {
    // Has its own error code, so one file whose type cannot be found is skipped without ending the
    // loop through `failure`.
    std::error_code kind;
    if (it->path().extension() == kLevelExtension && it->is_regular_file(kind)) paths.push_back(it->path());
  }
  // A listing that breaks off midway gives no levels at all, not the part already collected.
  if (failure) {
    error = "Your levels folder " + folder + " cannot be read: " + failure.message();
    return levels;
  }
  // As a player reads them: "b.json" after "A.json", whatever the case.
  const auto folded = [](const fs::path& path) {
    std::string name = path.filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  };
  std::sort(paths.begin(), paths.end(), [&](const fs::path& a, const fs::path& b) {
    const std::string fa = folded(a), fb = folded(b);
    // "A.json" and "a.json" fold to the same name, so the real names decide and the order stays
    // fixed.
    return fa != fb ? fa < fb : a.filename() < b.filename();
  });
  levels.reserve(paths.size());
  for (const fs::path& path : paths) levels.push_back(readLevel(files, path));
  return levels;
}

}  // namespace bb
