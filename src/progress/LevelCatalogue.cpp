/*
 * Holds the texts and target scores of the levels in compile-time tables and hands them out as two
 * catalogues, the current one and the legacy one. The tables of a catalogue run in parallel, so
 * one level number picks the name, description and target that belong together. Names and
 * descriptions of the legacy levels are copied from the current tables while compiling; only the
 * targets are kept separately.
 */
#include "progress/LevelCatalogue.h"

#include <array>

#include "progress/ProgressKeys.h"

namespace bb {

namespace {

// The extra entry is the unused 0, so a level number indexes directly. A table with too few values
// still compiles and ends in empty texts or zero targets, so a new level needs a value in all
// three.
constexpr std::size_t kEntries = kLevelCount + 1;
constexpr std::size_t kLegacyEntries = 31;

// Index = level number; entry 0 stays empty.
constexpr std::array<std::string_view, kEntries> kNames = {
    "",
    "Warmup round",
    "Warmed up yet?",
    "We <3 U",
    "Two thumbs up!",
    "What a year",
    "Simply crooked",
    "Somewhere..",
    "I'm RICH!",
    ".. he scores!",
    "Get ready!",
    "What a mess!",
    "Stripey",
    "Peek-a-boo",
    "Layers",
    "Bye for now! (v.1.x)",
    "The incredible Raastaah!!",
    "Monkey Business",
    "The Swirl",
    "2.0 is the new 1.0",
    "Bye again!",
};

// Adjacent literals join with nothing between them, so a wrapped text needs its space before the
// break. A comma lost between two levels would merge their texts and move every later one down by
// one.
constexpr std::array<std::string_view, kEntries> kDescriptions = {
    "",
    "Just a plain practise level to get you warmed up.\n\nMove along, nothing to see here.",
    "So we meet again.\n\nLet's try that again, this time with a teeny tiny twist of a couple of grey bricks.",
    "Thank you for playing Pelloquin by Tessaloo Games <3\n\nStay tuned for more games by us!",
    "Not bad d ^^ b\n\nLet's have some more fun! Watch out for those grey bricks near the bottom, though. They could "
    "be trouble.\n\nGood luck!",
    "Just a fun and easy level celebrating a good year in history. See you on the other side.",
    "Still playing? Good for you!\n\nThis one shouldn't be too much trouble, although the grey ones might be a bit "
    "annoying. See you in the next one!",
    "You know the saying. Pot of gold, end of the rainbow, all that. Go fetch!",
    "You found the pot of gold! Hooray for you, enjoy the gold coins!\n\nOnce you're done bathing in your gold like "
    "good old uncle Scrooge, I'll be waiting over there ->",
    "Alright you had your fun. How's you aim? Ever played basketball? Let's find out! As per usual, good luck and see "
    "ya soon!",
    "O hai there. We're gonna kick things up a notch starting from level 11 but first things first. Kick back, relax, "
    "and enjoy the beautiful colours. You even have some help from a couple of grey bricks in this one!",
    "This one has lots of moving parts and might be tricky at first, but keep at it!",
    "Oh look, more moving parts! Just a solid stripey block, but also a few loose bricks that are quite fast. Gotta "
    "catch them all!",
    "These bricks are playing hard to get, but once you get your ball up there you're pretty much set. Good luck!",
    "Get past those grey bricks zooming by to eat away at the colored layers. This is kind of a boring level, sorry "
    "about that. The next one is good!",
    "OK this was it, our journey together ended here until 2.0. Don't get too annoyed by all those rotating grey "
    "bricks of doom, just try to have fun!\n-Ilvo / Tessaloo Games",
    "Raa! Can you get past Raah?",
    "Ooh-ooh aah-aah. I once knew a monkey who could do sign language.",
    "A swirling gang of unbreakable bricks protect the middle of the level, some times making it hard to get past.",
    "The game at 2.0 is what it should've been at 1.0. Sorry. And 2.1 will be even better!",
    "Bye Bye Again! I hope you've enjoyed the game, if there's going to be a 2.1, it will have a host of new levels "
    "and features!",
};

// rateRun divides these with rounding down: level 9's 200 asks 100 for silver and 66 for bronze.
constexpr std::array<int32_t, kEntries> kTargets = {0,   1500, 1500, 1500, 650,  1000, 600,  1200, 1800, 200, 2000,
                                                    500, 1000, 7500, 1550, 1000, 1650, 1500, 1600, 900,  1800};

// The first release rated its 15 levels against these.
constexpr std::array<int32_t, kLegacyEntries> kLegacyTargets = {0,    1800, 1800, 2200, 450,  650,  800, 1200,
                                                                1800, 200,  2000, 700,  1500, 7000, 800, 1000};

// Levels 1 to 15 of the legacy catalogue read the same texts as ours.
template <typename T>
constexpr std::array<T, kLegacyEntries> firstLegacyLevels(const std::array<T, kEntries>& ours) {
  // The braces leave entry 0 and those past the legacy levels empty.
  std::array<T, kLegacyEntries> legacy{};
  for (int level = 1; level <= kLegacyLevelCount; ++level) {
    // Copies a view, not the characters, so editing a current text changes the legacy one too.
    // This runs while compiling, where an index outside either array is an error.
    legacy[level] = ours[level];
  }
  return legacy;
}

constexpr std::array<std::string_view, kLegacyEntries> kLegacyNames = firstLegacyLevels(kNames);
constexpr std::array<std::string_view, kLegacyEntries> kLegacyDescriptions = firstLegacyLevels(kDescriptions);

}  // namespace

const LevelCatalogue& levelCatalogue() {
  // Built on the first call and kept until the program ends, so every caller gets the same object.
  static const LevelCatalogue catalogue{kNames, kDescriptions, kTargets};
  return catalogue;
}

const LevelCatalogue& legacyLevelCatalogue() {
  // The targets make the difference: on level 14 with 4 lives, 800 points reach gold here but only
  // silver against the current 1550.
  static const LevelCatalogue catalogue{kLegacyNames, kLegacyDescriptions, kLegacyTargets};
  return catalogue;
}

}  // namespace bb
