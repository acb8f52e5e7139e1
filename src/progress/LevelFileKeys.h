#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "progress/ProgressKeys.h"

namespace bb {

class SettingsStore;

// The progress of a level played from a file (the player's own levels, a
// file given on the command line) is kept under keys of its own, made from
// the file's name (not its folder): "file:" + the name, escaped, + ":" + the
// suffix the shipped levels use ("finishtimes", "hiscore", "goldmedal",
// "silvermedal", "bronzemedal"), e.g. "file:castle.json:hiscore".
//
// No "level" + N key and no other key of the game starts with "file:". In
// the name, '%', ':' and every byte that is not printable ASCII are written
// as %XX (two upper-case hex digits), so two names always make two keys and
// every key is valid text.
std::string escapedLevelFileName(std::string_view fileName);
std::string fileFinishTimesKey(std::string_view fileName);
std::string fileHiScoreKey(std::string_view fileName);
std::string fileMedalKey(std::string_view fileName, Medal medal);

// As the shipped levels' readers: empty without a hi-score, the best medal
// earned (several medal keys may be there).
std::optional<int32_t> fileHiScore(const SettingsStore& store, std::string_view fileName);
Medal fileMedalOf(const SettingsStore& store, std::string_view fileName);

}  // namespace bb
