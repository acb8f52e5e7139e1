#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "OggDecode.h"
#include "soundgen/Catalogue.h"
#include "soundgen/Master.h"
#include "soundgen/Ogg.h"

namespace bb::soundgen {
namespace {

// Across the seam the wave moves no more than it does between ordinary
// neighbouring samples.
void expectSeamless(const Mono& channel) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < channel.size(); ++i) {
    steps.push_back(std::fabs(channel[i] - channel[i - 1]));
  }
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  EXPECT_LT(std::fabs(channel.back() - channel.front()), steps[steps.size() * 99 / 100]);
}

// The finished files, rendered once for the whole suite.
class CatalogueTest : public ::testing::Test {
 protected:
  struct Entry {
    std::string name;
    Rendered audio;
  };

  static void SetUpTestSuite() {
    // In parallel, as the build does; the tunes take a second each.
    std::vector<std::future<Rendered>> jobs;
    for (const Asset& asset : catalogue()) {
      jobs.push_back(std::async(std::launch::async, [&asset] { return render(asset); }));
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      rendered().push_back({std::string(catalogue()[i].fileName), jobs[i].get()});
    }
  }
  static std::vector<Entry>& rendered() {
    static std::vector<Entry> entries;
    return entries;
  }
};

TEST_F(CatalogueTest, EffectsAreMonoCleanAndAtTheirLevel) {
  std::size_t effects = 0;
  for (const Entry& entry : rendered()) {
    const Mono* sound = std::get_if<Mono>(&entry.audio);
    if (!sound) {
      continue;
    }
    ++effects;
    SCOPED_TRACE(entry.name);
    ASSERT_GT(sound->size(), samplesFor(0.04));
    EXPECT_LT(sound->size(), samplesFor(3.0));
    EXPECT_NEAR(gainToDb(peakOf(*sound)), kEffectPeakDb, 0.01);
    // Edges faded to silence: no click when the sound starts or is cut.
    EXPECT_EQ(sound->front(), 0.0f);
    EXPECT_EQ(sound->back(), 0.0f);
    EXPECT_LT(std::fabs(meanOf(*sound)), 0.002);
    // Audible but not a wall of sound.
    EXPECT_GT(gainToDb(rmsOf(*sound)), -36.0);
    EXPECT_LT(gainToDb(rmsOf(*sound)), -6.0);
  }
  EXPECT_EQ(effects, 15u);
}

TEST_F(CatalogueTest, MusicLoopsSeamlesslyBelowTheEffects) {
  std::vector<double> effectRms;
  for (const Entry& entry : rendered()) {
    if (const Mono* sound = std::get_if<Mono>(&entry.audio)) {
      effectRms.push_back(gainToDb(rmsOf(*sound)));
    }
  }
  std::sort(effectRms.begin(), effectRms.end());
  const double medianEffectRms = effectRms[effectRms.size() / 2];

  std::size_t tunes = 0;
  for (const Entry& entry : rendered()) {
    const Stereo* music = std::get_if<Stereo>(&entry.audio);
    if (!music) {
      continue;
    }
    ++tunes;
    SCOPED_TRACE(entry.name);
    const double seconds = static_cast<double>(music->left.size()) / kSampleRate;
    EXPECT_GE(seconds, 40.0);
    EXPECT_LE(seconds, 70.0);
    EXPECT_NEAR(gainToDb(peakOf(*music)), kMusicPeakDb, 0.01);
    EXPECT_LT(std::fabs(meanOf(music->left)), 1e-4);
    EXPECT_LT(gainToDb(rmsOf(music->left)), medianEffectRms);
    EXPECT_NE(music->left, music->right);  // mixed in stereo
    for (const Mono* channel : {&music->left, &music->right}) {
      expectSeamless(*channel);
    }
    // The file the game plays loops as cleanly and lasts exactly as long.
    const std::vector<Mono> decoded =
        test::decodeOgg(encodeOgg({&music->left, &music->right}, kSampleRate, kMusicQuality));
    ASSERT_EQ(decoded.size(), 2u);
    for (const Mono& channel : decoded) {
      EXPECT_EQ(channel.size(), music->left.size());
      expectSeamless(channel);
    }
  }
  EXPECT_EQ(tunes, 4u);
}

TEST(Catalogue, RenderingIsDeterministic) {
  for (const Asset& asset : catalogue()) {
    // Noise-heavy: the explosion; everything at once: a tune.
    if (asset.fileName == "explosion.ogg" || asset.fileName == "music_level1.ogg") {
      SCOPED_TRACE(std::string(asset.fileName));
      EXPECT_TRUE(render(asset) == render(asset));
    }
  }
}

TEST(Catalogue, FileNamesAreUniqueOggs) {
  std::vector<std::string> names;
  for (const Asset& asset : catalogue()) {
    names.emplace_back(asset.fileName);
    EXPECT_TRUE(names.back().ends_with(".ogg")) << names.back();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace bb::soundgen
