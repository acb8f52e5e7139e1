#include "progress/CompletionRecord.h"

#include <limits>

#include "platform/store/SettingsStore.h"
#include "progress/LevelFileKeys.h"

namespace bb {

namespace {

constexpr std::string_view kGoldVerdict =
    "Awesome, you played well enough to deserve a full 3-star rating! Keep it up!";
constexpr std::string_view kSilverFullScoreVerdict =
    "Two stars out of three is nothing to sneeze at! If you finished the level with more balls left, all three stars "
    "would've been yours!";
constexpr std::string_view kSilverLowScoreVerdict =
    "Dangit! Two stars is a good rating, but by gaining a better score you would've scored all three!";
constexpr std::string_view kSilverLowScoreFewLivesVerdict =
    "You need a better score and you have to have more balls left for a 3-star rating. Still, 2 stars is great!";
constexpr std::string_view kBronzeSilverScoreVerdict =
    "Your score is enough for two stars, but you lost too many balls! Still, one star is better than nothing, no?";
constexpr std::string_view kBronzeLowScoreVerdict =
    "Although you played well enough otherwise, your score wasn't quite enough for two stars. A single star is still "
    "good!";
constexpr std::string_view kBronzeLowScoreFewLivesVerdict =
    "You need to step up your game if you want to get two stars, but one is still pretty good!";
constexpr std::string_view kNoMedalVerdict =
    "You finished the level but didn't earn any stars :( Better luck next time!";

constexpr int32_t kGoldLives = 4;
constexpr int32_t kSilverLives = 3;

enum class Saving { OnceAtEnd, AfterEachStep };

std::string_view gotMedalName(Medal medal, Saving saving) {
  switch (medal) {
    case Medal::Gold:
      return "gold";
    case Medal::Silver:
      return "silver";
    case Medal::Bronze:
      return "bronze";
    case Medal::None:
      break;
  }
  // GameHUD names a run without stars "false"; the legacy HUD keeps the
  // "none" it starts with.
  return saving == Saving::OnceAtEnd ? "false" : "none";
}

CompletionRecord record(SettingsStore& store, const CompletedRun& run, Saving saving) {
  const bool eachStep = saving == Saving::AfterEachStep;
  const auto stepDone = [&] {
    if (eachStep) {
      store.save();
    }
  };
  CompletionRecord result;
  const bool fromFile = !run.levelFile.empty();

  // Completing a level always unlocks the next one, whatever the rating;
  // after level 20 that is "level21", which no screen offers. The legacy
  // HUD leaves this write to its next save. A level file has no next level.
  if (!fromFile) {
    const std::string unlockKey = levelKey(run.level + 1);
    result.nextLevelUnlocked = !eachStep && !store.hasKey(unlockKey);
    store.setInt(unlockKey, 1);
  }

  const std::string timesKey = fromFile ? fileFinishTimesKey(run.levelFile) : finishTimesKey(run.level);
  const int32_t before = store.getInt(timesKey);
  // A count at the top of the range stays there instead of overflowing.
  result.finishTimes = before == std::numeric_limits<int32_t>::max() ? before : before + 1;
  store.setInt(timesKey, result.finishTimes);
  stepDone();

  const std::string bestKey = fromFile ? fileHiScoreKey(run.levelFile) : hiScoreKey(run.level);
  result.newHiScore = !store.hasKey(bestKey) || run.score > store.getInt(bestKey);
  if (result.newHiScore) {
    store.setInt(bestKey, run.score);
    stepDone();
  }
  result.hiScore = store.getInt(bestKey);

  const Rating rating = rateRun(run);
  result.medal = rating.medal;
  result.stars = starsFor(rating.medal);
  result.gotMedal = gotMedalName(rating.medal, saving);
  if (!eachStep) {
    result.verdict = rating.verdict;
  }
  // Other medal keys stay: the level keeps the best medal it ever earned.
  if (rating.medal != Medal::None) {
    store.setInt(fromFile ? fileMedalKey(run.levelFile, rating.medal) : medalKey(run.level, rating.medal),
                 medalMarker(rating.medal));
    stepDone();
  }

  // One save for the whole completion, so a crash keeps all of it or none.
  if (!eachStep) {
    store.save();
  }
  return result;
}

}  // namespace

Rating rateRun(const CompletedRun& run) {
  const int32_t s = run.score;
  const int32_t t = run.target;
  const int32_t v = run.lives;
  if (s >= t && v >= kGoldLives) {
    return {Medal::Gold, kGoldVerdict};
  }
  if (s >= t / 2 && v >= kSilverLives) {
    // Not gold, so a full score means exactly 3 lives.
    if (s >= t) {
      return {Medal::Silver, kSilverFullScoreVerdict};
    }
    return {Medal::Silver, v >= kGoldLives ? kSilverLowScoreVerdict : kSilverLowScoreFewLivesVerdict};
  }
  if (s >= t / 3) {
    // Not silver, so a half score means 2 lives or fewer.
    if (s >= t / 2) {
      return {Medal::Bronze, kBronzeSilverScoreVerdict};
    }
    return {Medal::Bronze, v >= kSilverLives ? kBronzeLowScoreVerdict : kBronzeLowScoreFewLivesVerdict};
  }
  return {Medal::None, kNoMedalVerdict};
}

CompletionRecord recordCompletion(SettingsStore& store, const CompletedRun& run) {
  return record(store, run, Saving::OnceAtEnd);
}

CompletionRecord recordLegacyCompletion(SettingsStore& store, const CompletedRun& run) {
  return record(store, run, Saving::AfterEachStep);
}

}  // namespace bb
