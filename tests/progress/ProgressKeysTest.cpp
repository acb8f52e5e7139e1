/*
 * Checks how progress is spelled, stored and read back through a SettingsStore: level keys, medal
 * markers, unlocks, hi-scores, switches, volumes and full screen. Tests that need a store create a
 * fresh one, put raw values under the keys, then ask the reader functions what they make of them,
 * so a reader's treatment of missing, mistyped or out-of-range values is pinned down too. Where
 * the code under test writes settings itself, the tests also compare saveCount() to see that the
 * change was saved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/store/SettingsStore.h"
#include "progress/ProgressKeys.h"
#include "support/ProblemLog.h"

namespace bb {
namespace {

TEST(ProgressKeys, LevelKeysHaveNoLeadingZerosOrSeparators) {
  struct Case {
    std::string key;
    std::string expected;
  };
  const Case cases[] = {
      {levelKey(1), "level1"},
      {levelKey(21), "level21"},
      {finishTimesKey(7), "level7finishtimes"},
      {hiScoreKey(10), "level10hiscore"},
      {medalKey(1, Medal::Gold), "level1goldmedal"},
      {medalKey(20, Medal::Silver), "level20silvermedal"},
      {medalKey(3, Medal::Bronze), "level3bronzemedal"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key, c.expected);
  }
}

// A marker equal to 1 would let the value that unlocks a level pass for a medal, and two equal
// markers would let one medal's value count under another's key.
TEST(ProgressKeys, MarkersAreDistinctAndNeverAnUnlockOrEmptyValue) {
  const std::set<int32_t> markers = {kGoldMarker, kSilverMarker, kBronzeMarker};
  EXPECT_EQ(markers.size(), 3u);
  EXPECT_FALSE(markers.contains(0));
  EXPECT_FALSE(markers.contains(1));
}

TEST(ProgressKeys, AMedalCountsOnlyWithItsOwnMarker) {
  struct Case {
    const char* what;
    Medal key;
    int32_t value;
    Medal shown;
  };
  const Case cases[] = {
      {"gold marker", Medal::Gold, kGoldMarker, Medal::Gold},
      {"silver marker", Medal::Silver, kSilverMarker, Medal::Silver},
      {"bronze marker", Medal::Bronze, kBronzeMarker, Medal::Bronze},
      {"a bare 1", Medal::Gold, 1, Medal::None},
      {"zero", Medal::Bronze, 0, Medal::None},
      {"another medal's marker", Medal::Gold, kSilverMarker, Medal::None},
      {"a marker off by one", Medal::Silver, kSilverMarker + 1, Medal::None},
  };
  // Each row needs its own store. In a shared one the silver marker from the second row would
  // still be there when "a bare 1" is tried, and medalOf would answer Silver instead of None.
  for (const Case& c : cases) {
    SettingsStore store;
    store.setInt(medalKey(4, c.key), c.value);
    EXPECT_EQ(medalOf(store, 4), c.shown) << c.what;
    // Keys of other levels are never consulted.
    EXPECT_EQ(medalOf(store, 5), Medal::None) << c.what;
  }

  // The digits are right but the type is wrong: a marker counts only when it is stored as an
  // integer.
  SettingsStore text;
  text.setString(medalKey(4, Medal::Gold), std::to_string(kGoldMarker));
  EXPECT_EQ(medalOf(text, 4), Medal::None) << "a marker stored as text";
}

TEST(ProgressKeys, TheBestMedalEarnedIsShownAndStarsFollowIt) {
  SettingsStore store;
  store.setInt(medalKey(3, Medal::Bronze), kBronzeMarker);
  EXPECT_EQ(starsFor(medalOf(store, 3)), 1);
  store.setInt(medalKey(3, Medal::Gold), kGoldMarker);
  EXPECT_EQ(medalOf(store, 3), Medal::Gold);
  EXPECT_EQ(starsFor(medalOf(store, 3)), 3);
  // A broken gold key does not hide the silver beneath it.
  store.setInt(medalKey(3, Medal::Gold), 1);
  // The bronze marker from the start is still stored, so three keys now exist. Silver must win:
  // the broken gold is passed over, and the search may not fall through to bronze.
  store.setInt(medalKey(3, Medal::Silver), kSilverMarker);
  EXPECT_EQ(medalOf(store, 3), Medal::Silver);
  EXPECT_EQ(starsFor(Medal::Silver), 2);
  EXPECT_EQ(starsFor(Medal::None), 0);
}

TEST(ProgressKeys, TheLegacyInformationCountsMedalKeysByPresence) {
  SettingsStore store;
  EXPECT_EQ(medalByPresenceOf(store, 2), Medal::None);
  store.setInt(medalKey(2, Medal::Bronze), 0);
  EXPECT_EQ(medalByPresenceOf(store, 2), Medal::Bronze);
  store.setInt(medalKey(2, Medal::Gold), 1);
  EXPECT_EQ(medalByPresenceOf(store, 2), Medal::Gold);
  // The same store read by the strict rule: neither 0 nor 1 is a marker, so the two keys that
  // count by presence are worth nothing here.
  EXPECT_EQ(medalOf(store, 2), Medal::None);
}

TEST(ProgressKeys, OnlyTheValueOneUnlocks) {
  // One store serves all the steps, since each write to the level 2 key replaces the value before
  // it, even when the type changes from integer to text and back.
  SettingsStore store;
  EXPECT_FALSE(isUnlocked(store, 2)) << "missing";
  store.setInt(levelKey(2), 0);
  EXPECT_FALSE(isUnlocked(store, 2)) << "relocked";
  store.setInt(levelKey(2), 2);
  EXPECT_FALSE(isUnlocked(store, 2)) << "not 1";
  store.setString(levelKey(2), "1");
  EXPECT_FALSE(isUnlocked(store, 2)) << "text";
  store.setInt(levelKey(2), 1);
  EXPECT_TRUE(isUnlocked(store, 2));
  EXPECT_FALSE(isUnlocked(store, 3));
}

TEST(ProgressKeys, AFreshLevelHasNoFinishesAndNoHiScore) {
  SettingsStore store;
  EXPECT_EQ(finishTimes(store, 6), 0);
  // The optional keeps "never scored" apart from a score of 0, which a plain integer could not do.
  // finishTimes needs no such distinction and answers 0 for a missing key.
  EXPECT_EQ(hiScore(store, 6), std::nullopt);
  EXPECT_EQ(hiScoreText(store, 6), "N/A");

  // A stored 0 is a real hi-score, not a missing one.
  store.setInt(hiScoreKey(6), 0);
  store.setInt(finishTimesKey(6), 3);
  EXPECT_EQ(hiScore(store, 6), 0);
  EXPECT_EQ(hiScoreText(store, 6), "0");
  EXPECT_EQ(finishTimes(store, 6), 3);
  store.setInt(hiScoreKey(6), 1234567);
  EXPECT_EQ(hiScoreText(store, 6), "1234567");
}

// The rows separate three rules. In a level only an exact "on" is on, and a missing key is off.
// The menu takes everything except an exact "off" as on. The legacy menu wants an exact "on" but
// treats a missing key as on. So "off " with its trailing space is on in the menu alone.
TEST(ProgressKeys, EachReaderHasItsOwnSwitchRule) {
  struct Case {
    std::optional<std::string> stored;  // nullopt: key missing
    bool level;
    bool menu;
    bool legacyMenu;
  };
  const Case cases[] = {
      {std::nullopt, false, true, true}, {"on", true, true, true},   {"off", false, false, false},
      {"", false, true, false},          {"On", false, true, false}, {"off ", false, true, false},
  };
  for (const Case& c : cases) {
    SettingsStore store;
    if (c.stored) {
      store.setString(kMusicKey, *c.stored);
    }
    const std::string what = c.stored ? "'" + *c.stored + "'" : "missing";
    EXPECT_EQ(isSwitchOnInLevel(store, kMusicKey), c.level) << what;
    EXPECT_EQ(isSwitchOnInMenu(store, kMusicKey), c.menu) << what;
    EXPECT_EQ(isSwitchOnInLegacyMenu(store, kMusicKey), c.legacyMenu) << what;
    EXPECT_EQ(isSwitchOnInMenu(store, kSoundKey), true) << "the other switch is independent";
  }
}

TEST(ProgressKeys, ALevelStartWritesAMissingSwitchAsOnAndSavesIt) {
  SettingsStore store;
  EXPECT_TRUE(readSwitchAtLevelStart(store, kSoundKey));
  EXPECT_EQ(store.getString(kSoundKey), "on");
  EXPECT_EQ(store.saveCount(), 1);

  // A present switch is only read, whatever it holds.
  store.setString(kMusicKey, "maybe");
  EXPECT_FALSE(readSwitchAtLevelStart(store, kMusicKey));
  // The first call left "on" under this key, so this one takes the read-only path. The save count
  // below therefore stays at 1, and setString on its own does not raise it.
  EXPECT_TRUE(readSwitchAtLevelStart(store, kSoundKey));
  EXPECT_EQ(store.getString(kMusicKey), "maybe");
  EXPECT_EQ(store.saveCount(), 1);
}

TEST(ProgressKeys, AFlippedSwitchIsStoredAndSaved) {
  SettingsStore store;
  storeSwitch(store, kSoundKey, false);
  EXPECT_EQ(store.getString(kSoundKey), "off");
  EXPECT_EQ(store.saveCount(), 1);
  storeSwitch(store, kSoundKey, true);
  EXPECT_EQ(store.getString(kSoundKey), "on");
  EXPECT_EQ(store.saveCount(), 2);
}

// The rows fit steps of ten within 0 to 100: 35 goes up to 40, 250 is cut to 100 and -5 is raised
// to 0, each with one report. Text falls back to 100 like a missing key, but only the text is
// reported.
TEST(ProgressKeys, AVolumeReadsAsAWholeStepInRangeAndABadOneIsReported) {
  struct Case {
    std::optional<StoreValue> stored;
    int read;
    bool reported;
  };
  const Case cases[] = {
      {std::nullopt, 100, false},  // an older store
      {0, 0, false},
      {70, 70, false},
      {100, 100, false},
      {35, 40, true},
      {250, 100, true},
      {-5, 0, true},
      {std::string("loud"), 100, true},
  };
  for (const Case& c : cases) {
    SettingsStore store;
    if (c.stored) {
      if (const int32_t* n = std::get_if<int32_t>(&*c.stored)) {
        store.setInt(kMusicVolumeKey, *n);
      } else {
        store.setString(kMusicVolumeKey, std::get<std::string>(*c.stored));
      }
    }
    // Created after the raw writes and before the read, so it gathers just what storedVolume
    // reports.
    test::ProblemLog log;
    EXPECT_EQ(storedVolume(store, kMusicVolumeKey), c.read) << c.read;
    EXPECT_EQ(log.problems.size(), c.reported ? 1u : 0u) << c.read;
    // A failed EXPECT does not end the test, so the emptiness check keeps problems[0] from being
    // read when nothing was logged.
    if (c.reported && !log.problems.empty()) {
      EXPECT_NE(log.problems[0].find("'musicvolume'"), std::string::npos) << log.problems[0];
    }
  }
}

TEST(ProgressKeys, OnlyAStoredOneIsFullScreenAndAChoiceIsSaved) {
  SettingsStore store;
  EXPECT_FALSE(storedFullscreen(store));
  store.setInt(kFullscreenKey, 7);
  EXPECT_FALSE(storedFullscreen(store));
  // Counting from here leaves the raw setInt above out of the sum. storeFullscreen and storeVolume
  // then add one save each, which gives the 2 expected at the end.
  const int64_t saves = store.saveCount();
  storeFullscreen(store, true);
  EXPECT_TRUE(storedFullscreen(store));
  EXPECT_EQ(store.getInt(kFullscreenKey), 1);
  // The limit applies on writing as well: 130 is stored as 100.
  storeVolume(store, kSoundVolumeKey, 130);
  EXPECT_EQ(store.getInt(kSoundVolumeKey), 100);
  EXPECT_EQ(store.saveCount(), saves + 2);
}

}  // namespace
}  // namespace bb
