#include "progress/ProgressKeys.h"

#include <cassert>

#include "platform/store/SettingsStore.h"

namespace bb {

namespace {

std::string levelKey(int level, const char* suffix) {
  // Level numbers start at 1; the legacy menu walks its keys up to 30 and
  // completing level 20 unlocks "level21", so no upper bound here.
  assert(level >= 1 && "level keys are numbered from 1");
  return "level" + std::to_string(level) + suffix;
}

const char* medalSuffix(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return "goldmedal";
    case Medal::Silver:
      return "silvermedal";
    case Medal::Bronze:
      return "bronzemedal";
    case Medal::None:
      break;
  }
  assert(false && "Medal::None has no key");
  return "";
}

// Best first: the order in which every reader looks for a medal.
constexpr Medal kMedalsBestFirst[] = {Medal::Gold, Medal::Silver, Medal::Bronze};

}  // namespace

std::string levelKey(int level) { return levelKey(level, ""); }
std::string finishTimesKey(int level) { return levelKey(level, "finishtimes"); }
std::string hiScoreKey(int level) { return levelKey(level, "hiscore"); }
std::string medalKey(int level, Medal medal) { return levelKey(level, medalSuffix(medal)); }

int32_t medalMarker(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return kGoldMarker;
    case Medal::Silver:
      return kSilverMarker;
    case Medal::Bronze:
      return kBronzeMarker;
    case Medal::None:
      break;
  }
  assert(false && "Medal::None has no marker");
  return 0;
}

bool hasMedal(const SettingsStore& store, int level, Medal medal) {
  return store.getInt(medalKey(level, medal)) == medalMarker(medal);
}

Medal medalOf(const SettingsStore& store, int level) {
  for (Medal medal : kMedalsBestFirst) {
    if (hasMedal(store, level, medal)) {
      return medal;
    }
  }
  return Medal::None;
}

Medal medalByPresenceOf(const SettingsStore& store, int level) {
  for (Medal medal : kMedalsBestFirst) {
    if (store.hasKey(medalKey(level, medal))) {
      return medal;
    }
  }
  return Medal::None;
}

int starsFor(Medal medal) {
  switch (medal) {
    case Medal::Gold:
      return 3;
    case Medal::Silver:
      return 2;
    case Medal::Bronze:
      return 1;
    case Medal::None:
      break;
  }
  return 0;
}

bool isUnlocked(const SettingsStore& store, int level) { return store.getInt(levelKey(level)) == 1; }

int32_t finishTimes(const SettingsStore& store, int level) { return store.getInt(finishTimesKey(level)); }

std::optional<int32_t> hiScore(const SettingsStore& store, int level) {
  const std::string key = hiScoreKey(level);
  if (!store.hasKey(key)) {
    return std::nullopt;
  }
  return store.getInt(key);
}

std::string hiScoreText(const SettingsStore& store, int level) {
  const std::optional<int32_t> best = hiScore(store, level);
  return best ? std::to_string(*best) : "N/A";
}

bool isSwitchOnInLevel(const SettingsStore& store, const std::string& key) { return store.getString(key) == kSwitchOn; }

bool LevelSwitchReader::isOn(const SettingsStore& store) {
  if (&store != _store || store.revision() != _revision) {
    _on = isSwitchOnInLevel(store, _key);
    _store = &store;
    _revision = store.revision();
  }
  return _on;
}

bool isSwitchOnInMenu(const SettingsStore& store, const std::string& key) {
  // A missing key reads as "", which is not "off".
  return store.getString(key) != kSwitchOff;
}

bool isSwitchOnInLegacyMenu(const SettingsStore& store, const std::string& key) {
  return !store.hasKey(key) || store.getString(key) == kSwitchOn;
}

bool readSwitchAtLevelStart(SettingsStore& store, const std::string& key) {
  if (store.hasKey(key)) {
    return isSwitchOnInLevel(store, key);
  }
  storeSwitch(store, key, true);
  return true;
}

void storeSwitch(SettingsStore& store, const std::string& key, bool on) {
  store.setString(key, on ? kSwitchOn : kSwitchOff);
  store.save();
}

}  // namespace bb
