#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace bb {

class SettingsStore;

// Every key and value the game keeps in the settings store, and the rules for
// reading them, so that the HUDs and menus agree on what a stored value means.
// Levels played from files keep theirs under keys of their own, apart from
// all of these (LevelFileKeys.h).

inline constexpr int kLevelCount = 20;

// Switches, hand-over keys and the data version.
inline constexpr char kSoundKey[] = "sound";
inline constexpr char kMusicKey[] = "music";
inline constexpr char kSwitchOn[] = "on";
inline constexpr char kSwitchOff[] = "off";
// Holds a level scene's build index: the menu opens that level's information.
inline constexpr char kLoadLevelKey[] = "loadlevel";
// Holds kLevelSelectScreen: the menu opens the level selection.
inline constexpr char kInitialScreenKey[] = "initialscreen";
inline constexpr char kLevelSelectScreen[] = "levelselect";
inline constexpr char kVersionKey[] = "version";

// The options screen's settings, integers. The volumes are percentages in
// steps of kVolumeStep and multiply what the "sound"/"music" switches let
// through; fullscreen is 0 or 1. An older store without them reads as full
// volume in a window.
inline constexpr char kMusicVolumeKey[] = "musicvolume";
inline constexpr char kSoundVolumeKey[] = "soundvolume";
inline constexpr char kFullscreenKey[] = "fullscreen";
inline constexpr int kMaxVolume = 100;
inline constexpr int kVolumeStep = 10;

// Level N is played in the scene at build index N + 1 (0 splash, 1 menu).
constexpr int levelBuildIndex(int level) { return level + 1; }
constexpr int levelOfBuildIndex(int buildIndex) { return buildIndex - 1; }

// Per-level keys: "level" + N (no leading zeros) + suffix, no separators.
// The bare key holds 1 when the level is unlocked.
std::string levelKey(int level);
std::string finishTimesKey(int level);
std::string hiScoreKey(int level);

// Ordered by worth, so `a > b` means a is the better medal.
enum class Medal { None, Bronze, Silver, Gold };

// The values stored under the medal keys. Any value other than its own marker
// counts as no medal, so they keep well away from 0, 1 (the unlock value) and
// the small numbers a count or score written to the wrong key would leave.
// SQLite stores integers big-endian, so a hex view of the store file shows
// them as the text "GOLD", "SILV" and "BRON".
inline constexpr int32_t kGoldMarker = 0x474F4C44;
inline constexpr int32_t kSilverMarker = 0x53494C56;
inline constexpr int32_t kBronzeMarker = 0x42524F4E;

// Marker, key and key suffix ("goldmedal", ...) of a real medal (not
// Medal::None).
int32_t medalMarker(Medal medal);
std::string medalKey(int level, Medal medal);
const char* medalSuffix(Medal medal);

// Whether the level's key for `medal` holds exactly that medal's marker.
bool hasMedal(const SettingsStore& store, int level, Medal medal);
// Medal keys accumulate over runs; the best one earned is the one shown.
Medal medalOf(const SettingsStore& store, int level);
// The same over any set of medal keys: the best medal whose key holds its
// own marker.
Medal bestMedal(const SettingsStore& store, const std::function<std::string(Medal)>& keyOf);
// The legacy level information counts a medal key by its presence alone.
Medal medalByPresenceOf(const SettingsStore& store, int level);
// Gold 3, silver 2, bronze 1, none 0.
int starsFor(Medal medal);

// Unlocked only when the bare level key holds 1.
bool isUnlocked(const SettingsStore& store, int level);
// 0 when the level was never finished.
int32_t finishTimes(const SettingsStore& store, int level);
// Empty when the level has no hi-score yet.
std::optional<int32_t> hiScore(const SettingsStore& store, int level);
// The hi-score in decimal, or "N/A" without one.
std::string hiScoreText(const SettingsStore& store, int level);

// The level HUDs: only the exact text "on" is on; a missing key is off.
bool isSwitchOnInLevel(const SettingsStore& store, const std::string& key);
// The same for a switch asked about all the time (sound, before every sound
// of a level): the store is read again only once it has changed.
class LevelSwitchReader {
 public:
  explicit LevelSwitchReader(std::string key) : _key(std::move(key)) {}
  bool isOn(const SettingsStore& store);

 private:
  std::string _key;
  const SettingsStore* _store = nullptr;
  uint64_t _revision = 0;
  bool _on = false;
};
// The retained-UI menu: any text other than "off" is on, a missing key too.
bool isSwitchOnInMenu(const SettingsStore& store, const std::string& key);
// The legacy menu: a missing key or exactly "on" is on.
bool isSwitchOnInLegacyMenu(const SettingsStore& store, const std::string& key);
// When a level starts: a missing switch becomes "on" (saved) and is on;
// otherwise the level HUD's rule applies.
bool readSwitchAtLevelStart(SettingsStore& store, const std::string& key);
// A switch flipped by the player: written as "on" or "off", then saved.
void storeSwitch(SettingsStore& store, const std::string& key, bool on);

// A volume key: kMaxVolume when missing; anything else than a whole step
// from 0 to kMaxVolume is reported (naming the store) and read as the
// nearest step inside the range.
int storedVolume(const SettingsStore& store, const std::string& key);
// Clamped to 0..kMaxVolume, then saved.
void storeVolume(SettingsStore& store, const std::string& key, int volume);
// Only 1 is full screen; a missing key is a window.
bool storedFullscreen(const SettingsStore& store);
// Whether the player ever chose between full screen and a window.
bool hasStoredFullscreen(const SettingsStore& store);
void storeFullscreen(SettingsStore& store, bool on);

}  // namespace bb
