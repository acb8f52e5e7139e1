#include "progress/LevelFileKeys.h"

#include "platform/store/SettingsStore.h"

namespace bb {

namespace {

constexpr char kPrefix[] = "file:";
constexpr char kSeparator = ':';
constexpr char kEscape = '%';

bool keptAsIs(unsigned char c) { return c >= 0x20 && c < 0x7F && c != kEscape && c != kSeparator; }

std::string fileKey(std::string_view fileName, std::string_view suffix) {
  return kPrefix + escapedLevelFileName(fileName) + kSeparator + std::string(suffix);
}

}  // namespace

std::string escapedLevelFileName(std::string_view fileName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(fileName.size());
  for (const char ch : fileName) {
    const auto c = static_cast<unsigned char>(ch);
    if (keptAsIs(c)) {
      escaped += ch;
    } else {
      escaped += kEscape;
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  return escaped;
}

std::string fileFinishTimesKey(std::string_view fileName) { return fileKey(fileName, "finishtimes"); }
std::string fileHiScoreKey(std::string_view fileName) { return fileKey(fileName, "hiscore"); }
std::string fileMedalKey(std::string_view fileName, Medal medal) { return fileKey(fileName, medalSuffix(medal)); }

std::optional<int32_t> fileHiScore(const SettingsStore& store, std::string_view fileName) {
  const std::string key = fileHiScoreKey(fileName);
  if (!store.hasKey(key)) return std::nullopt;
  return store.getInt(key);
}

Medal fileMedalOf(const SettingsStore& store, std::string_view fileName) {
  return bestMedal(store, [fileName](Medal medal) { return fileMedalKey(fileName, medal); });
}

}  // namespace bb
