/*
 * Builds the per-level store keys and turns stored values into medals, scores, switches and
 * volumes. Readers take a const store and leave it unchanged; readSwitchAtLevelStart is the one
 * reading function that may also write. The store functions set a value and save at once. Medal
 * lookups share one best-first order, while the switch readers differ on purpose in what a missing
 * or odd text means.
 */
#include "progress/ProgressKeys.h"

#include <algorithm>
#include <cassert>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace bb {

namespace {

std::string levelKey(int level, const char* suffix) {
  // Level numbers start at 1; the legacy menu walks its keys up to 30 and
  // completing level 20 unlocks "level21", so no upper bound here.
  assert(level >= 1 && "level keys are numbered from 1");
  // Level 7 with "hiscore" gives "level7hiscore"; an empty suffix gives the unlock key "level7".
  return "level" + std::to_string(level) + suffix;
}

// Best first: the order in which every reader looks for a medal.
constexpr Medal kMedalsBestFirst[] = {Medal::Gold, Medal::Silver, Medal::Bronze};

}  // namespace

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
  // Callers must rule out Medal::None: where asserts are compiled out, the empty suffix would turn
  // medalKey into the level's unlock key.
  assert(false && "Medal::None has no key");
  return "";
}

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
  return bestMedal(store, [level](Medal medal) { return medalKey(level, medal); });
}

// Asks keyOf for one key at a time, gold first, and stops at the first match. A key holding
// another medal's marker does not count, so a silver marker under the gold key is passed over.
Medal bestMedal(const SettingsStore& store, const std::function<std::string(Medal)>& keyOf) {
  for (Medal medal : kMedalsBestFirst) {
    if (store.getInt(keyOf(medal)) == medalMarker(medal)) {
      return medal;
    }
  }
  return Medal::None;
}

// Unlike medalOf, the value is not looked at: a gold key holding 0 still gives gold here.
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
  // Keeps a stored 0 apart from no score, which hiScoreText shows as "0" and "N/A".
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
  // The store's address is compared as well as its revision, since two stores may stand at the
  // same revision. _store starts as null, so the first call reads whatever the revision is.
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
  // Writing the default makes the level's rule, where a missing key is off, agree with the menus,
  // where it is on.
  storeSwitch(store, key, true);
  return true;
}

void storeSwitch(SettingsStore& store, const std::string& key, bool on) {
  store.setString(key, on ? kSwitchOn : kSwitchOff);
  store.save();
}

int storedVolume(const SettingsStore& store, const std::string& key) {
  if (!store.hasKey(key)) return kMaxVolume;
  // The hasKey test above is what makes it valid to dereference the result of find.
  const auto& stored = store.values().find(key)->second;
  // Null when the value is not an integer; the message below then prints it as text.
  const int32_t* value = std::get_if<int32_t>(&stored);
  if (value && *value >= 0 && *value <= kMaxVolume && *value % kVolumeStep == 0) return *value;
  // Rounds to the nearest step, then clamps: 44 gives 49 / 10 * 10 = 40, 45 gives 50, 250 ends at
  // 100 and -30 at 0. Text counts as full volume. The sum is done in 64 bits because adding half a
  // step to a value near the int32_t limit would overflow. The stored value is left as it is, so
  // each later read reports it again.
  const int64_t raw = value ? *value : kMaxVolume;
  const int volume =
      static_cast<int>(std::clamp<int64_t>((raw + kVolumeStep / 2) / kVolumeStep * kVolumeStep, 0, kMaxVolume));
  logProblem("settings file '" + store.path() + "': '" + key + "' holds " +
             (value ? std::to_string(*value) : "'" + std::get<std::string>(stored) + "'") +
             ", not a volume from 0 to " + std::to_string(kMaxVolume) + " in steps of " + std::to_string(kVolumeStep) +
             "; " + std::to_string(volume) + " is used");
  return volume;
}

void storeVolume(SettingsStore& store, const std::string& key, int volume) {
  // Clamps but does not round, so callers pass whole steps: 47 would be stored as 47, then
  // reported and read as 50.
  store.setInt(key, std::clamp(volume, 0, kMaxVolume));
  store.save();
}

bool storedFullscreen(const SettingsStore& store) { return store.getInt(kFullscreenKey) == 1; }
bool hasStoredFullscreen(const SettingsStore& store) { return store.hasKey(kFullscreenKey); }

void storeFullscreen(SettingsStore& store, bool on) {
  store.setInt(kFullscreenKey, on ? 1 : 0);
  store.save();
}

}  // namespace bb
