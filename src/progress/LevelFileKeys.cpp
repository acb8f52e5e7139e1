/*
 * Makes the store keys of a level played from a file and reads its hi-score and medal back through
 * them. Every key is put together in fileKey, which escapes the name first, and the medal lookup
 * hands its key maker to bestMedal, so file levels follow the same marker rule as numbered ones.
 */
#include "progress/LevelFileKeys.h"

#include "platform/core/PercentEscape.h"
#include "platform/store/SettingsStore.h"

namespace bb {

namespace {

constexpr char kPrefix[] = "file:";
constexpr char kSeparator = ':';

// The escape sign is itself escaped: "a:" becomes "a%3A", while a file really named "a%3A" becomes
// "a%253A".
bool keptAsIs(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '%' && c != kSeparator; }

std::string fileKey(std::string_view fileName, std::string_view suffix) {
  return kPrefix + escapedLevelFileName(fileName) + kSeparator + std::string(suffix);
}

}  // namespace

std::string escapedLevelFileName(std::string_view fileName) { return percentEscaped(fileName, keptAsIs); }

std::string fileFinishTimesKey(std::string_view fileName) { return fileKey(fileName, "finishtimes"); }
std::string fileHiScoreKey(std::string_view fileName) { return fileKey(fileName, "hiscore"); }
std::string fileMedalKey(std::string_view fileName, Medal medal) { return fileKey(fileName, medalSuffix(medal)); }

std::optional<int32_t> fileHiScore(const SettingsStore& store, std::string_view fileName) {
  const std::string key = fileHiScoreKey(fileName);
  // Asked first so that a stored score of 0 stays apart from no score.
  if (!store.hasKey(key)) return std::nullopt;
  return store.getInt(key);
}

Medal fileMedalOf(const SettingsStore& store, std::string_view fileName) {
  return bestMedal(store, [fileName](Medal medal) { return fileMedalKey(fileName, medal); });
}

}  // namespace bb
