/*
 * Runs the SDL_mixer device against SDL's dummy driver, so voices are really loaded and mixed but
 * nothing is heard. A device opens its output on a worker; until then requests are queued, and
 * ensureOpen() waits for the outcome, which is why the tests call it before looking at channels or
 * streams. One long clip at a time can stream as music, while other voices are loaded into memory
 * and take mixer channels. A device that cannot open reports it and stays silent.
 */
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdl/SdlMixerAudioDevice.h"
#include "platform/sdl/SdlSubsystems.h"

namespace bb {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The sources here are never attached to objects: the device only uses
// them to tell voices apart.
class MixerDevice : public test::AudioTest {
 protected:
  // The variable lasts for the whole process, so setting it afresh here also undoes the test that
  // names a driver that does not exist.
  void SetUp() override {
    test::AudioTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The length also picks the path: the 2 s clips here are handled as effects, the 11 and 12 s
  // ones as music.
  AudioClip clip(const std::string& name, float seconds) {
    // As the game's own sounds are stored.
    const std::string path = writeOgg(name + ".ogg", 22050, static_cast<size_t>(22050 * seconds));
    return AudioClip(name, path, seconds);
  }
};

TEST_F(MixerDevice, OpensTheDummyDriverAndPlaysVoicesPerSource) {
  AudioClip music = clip("music", 2), plink = clip("plink", 2);
  SdlMixerAudioDevice device;
  EXPECT_FALSE(device.isOpen());  // nothing is opened before the first sound
  ASSERT_TRUE(device.ensureOpen());
  EXPECT_STREQ(device.driverName(), "dummy");
  EXPECT_EQ(device.channelCount(), SdlMixerAudioDevice::kInitialChannels);

  AudioSource a, b;
  device.play(a, music, 1, true);
  device.play(a, music, 1, true);  // replaces the main voice rather than adding one
  device.playOneShot(b, plink, 0.5f, 0.5f);
  device.setVolume(b, 0.2f);
  EXPECT_TRUE(device.isPlaying(a));
  EXPECT_TRUE(device.isPlaying(b));

  device.setPaused(true);
  EXPECT_TRUE(device.paused());
  EXPECT_TRUE(device.isPlaying(a));  // paused, not over
  device.playOneShot(a, plink, 1, 1);
  device.setPaused(false);

  // This ends both the looping main voice and the one-shot that was started during the pause.
  device.stop(a);
  EXPECT_FALSE(device.isPlaying(a));
  EXPECT_TRUE(device.isPlaying(b));
  device.release(b);
  EXPECT_FALSE(device.isPlaying(b));
  EXPECT_TRUE(problems.empty());
}

TEST_F(MixerDevice, LongClipsStreamAndASecondAtOnceLoadsIntoMemory) {
  AudioClip song = clip("song", 12), other = clip("other", 11), plink = clip("plink", 2);
  SdlMixerAudioDevice device;
  ASSERT_TRUE(device.ensureOpen());
  AudioSource music, radio, effects;
  device.setPaused(true);
  device.play(music, song, 0.5f, true);
  EXPECT_TRUE(device.streaming(music));
  EXPECT_TRUE(device.isPlaying(music)) << "paused, not over";
  device.setPaused(false);
  EXPECT_EQ(song.data(), nullptr) << "nothing of it was decoded into memory";

  device.play(radio, other, 1, true);  // the stream is taken
  EXPECT_FALSE(device.streaming(radio));
  EXPECT_TRUE(device.isPlaying(radio));
  EXPECT_NE(other.data(), nullptr);
  device.playOneShot(effects, song, 1, 1);  // one-shots never stream
  device.play(effects, plink, 1, false);    // nor do short clips
  EXPECT_FALSE(device.streaming(effects));
  EXPECT_TRUE(device.streaming(music));

  device.setVolume(music, 0.2f);
  device.stop(music);
  EXPECT_FALSE(device.isPlaying(music));
  EXPECT_FALSE(device.streaming(music));
  // Once free, the stream takes this clip even though it was loaded into memory before.
  device.play(radio, other, 1, false);  // the stream is free again
  EXPECT_TRUE(device.streaming(radio));
  device.release(radio);
  EXPECT_FALSE(device.isPlaying(radio));
  EXPECT_TRUE(problems.empty());
}

TEST_F(MixerDevice, MasterVolumesScaleMusicAndEffectsApartAtOnce) {
  AudioClip song = clip("song", 12), other = clip("other", 11), plink = clip("plink", 2);
  SdlMixerAudioDevice device;
  ASSERT_TRUE(device.ensureOpen());
  // The volumes of the channels sounding now, lowest first.
  auto channelVolumes = [] {
    std::vector<int> volumes;
    // Passing -1 asks SDL_mixer for the current value without changing it. The streamed music has
    // its own volume and is not among these channels.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
      if (Mix_Playing(c)) volumes.push_back(Mix_Volume(c, -1));
    }
    // Sorted, so the checks do not depend on which voice got which channel.
    std::sort(volumes.begin(), volumes.end());
    return volumes;
  };
  AudioSource music, radio, effects;
  device.setMasterVolume(AudioKind::Music, 0.5f);
  device.play(music, song, 1, true);   // streams
  device.play(radio, other, 1, true);  // a long clip in memory: music too
  device.play(effects, plink, 1, true);
  ASSERT_TRUE(device.streaming(music));
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_THAT(channelVolumes(), ElementsAre(MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME));

  device.setMasterVolume(AudioKind::Effects, 0.25f);
  device.setVolume(radio, 0.5f);  // a source volume multiplies with it
  // With the full volume at 128, the plink goes to 128 x 0.25 = 32, and the radio, with its master
  // still at 0.5, to 128 x 0.5 x 0.5 = 32.
  EXPECT_THAT(channelVolumes(), ElementsAre(MIX_MAX_VOLUME / 4, MIX_MAX_VOLUME / 4));
  device.setMasterVolume(AudioKind::Music, 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_THAT(channelVolumes(), ElementsAre(0, MIX_MAX_VOLUME / 4));
  EXPECT_TRUE(device.isPlaying(music)) << "silent, not stopped";
  EXPECT_TRUE(problems.empty());
}

// An output that falls back to the dummy driver still counts as open, so ensureOpen() returns true
// and the log holds a single problem.
TEST_F(MixerDevice, FallsBackToSilenceWhenTheDriverCannotOpen) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlMixerAudioDevice device;
  ASSERT_TRUE(device.ensureOpen());
  EXPECT_STREQ(device.driverName(), "dummy");
  EXPECT_THAT(problems, ElementsAre(HasSubstr("runs silently")));
}

// The window holds the opening back while it makes its first frame.
TEST_F(MixerDevice, AHeldOpeningStartsWithWhatWasAskedForOnceReleased) {
  AudioClip song = clip("song", 12), plink = clip("plink", 2);
  {
    SdlMixerAudioDevice device;
    device.holdOpening();
    AudioSource music, effects;
    device.play(music, song, 0.5f, true);
    device.playOneShot(effects, plink, 1, 1);
    EXPECT_FALSE(device.isOpen());
    // A queued sound already counts as playing, so callers need not know whether the output is
    // open.
    EXPECT_TRUE(device.isPlaying(music));
    device.releaseOpening();
    ASSERT_TRUE(device.ensureOpen());
    EXPECT_TRUE(device.streaming(music));
    EXPECT_TRUE(device.isPlaying(effects));
  }
  SdlMixerAudioDevice held;
  held.holdOpening();
  EXPECT_TRUE(held.ensureOpen()) << "asked to open, it opens held or not";
  EXPECT_TRUE(problems.empty());
}

TEST_F(MixerDevice, RunsSilentlyWhenTheMixerLibraryIsMissing) {
  AudioClip plink = clip("plink", 2);
  SdlMixerAudioDevice device("libbrickbreaker-no-such-mixer.so.0");
  AudioSource s;
  device.play(s, plink, 1, true);  // queued until the worker gives up
  device.playOneShot(s, plink, 1, 1);
  // Waits until loading the library has failed. The queued voices are dropped with it, and the
  // calls below must do nothing, without a further report.
  EXPECT_FALSE(device.ensureOpen());
  EXPECT_FALSE(device.isPlaying(s));
  EXPECT_STREQ(device.driverName(), "");
  device.play(s, plink, 1, false);
  device.setVolume(s, 0.5f);
  device.setMasterVolume(AudioKind::Music, 0.5f);
  device.setPaused(true);
  device.stop(s);
  EXPECT_FALSE(device.isPlaying(s));
  EXPECT_EQ(plink.data(), nullptr) << "nothing was loaded";
  EXPECT_THAT(problems,
              ElementsAre(AllOf(HasSubstr("libbrickbreaker-no-such-mixer.so.0"), HasSubstr("runs silently"))));
}

TEST_F(MixerDevice, AddsChannelsWhenAllAreBusy) {
  AudioClip plink = clip("plink", 2);
  SdlMixerAudioDevice device;
  ASSERT_TRUE(device.ensureOpen());
  AudioSource s;
  // One more than fits. The clips last 2 s, so none should end and free a channel meanwhile, and
  // the count doubles rather than growing by one.
  for (int i = 0; i < SdlMixerAudioDevice::kInitialChannels + 1; ++i) device.playOneShot(s, plink, 1, 1);
  EXPECT_EQ(device.channelCount(), 2 * SdlMixerAudioDevice::kInitialChannels);
}

TEST_F(MixerDevice, AClipThatCannotLoadIsReportedOnce) {
  // Built directly with a length given by hand, so the missing file is noticed when the device
  // first loads it.
  AudioClip missing("missing", file("missing.ogg"), 1);
  SdlMixerAudioDevice device;
  ASSERT_TRUE(device.ensureOpen());
  AudioSource s;
  device.play(s, missing, 1, false);
  device.playOneShot(s, missing, 1, 1);
  EXPECT_FALSE(device.isPlaying(s));
  EXPECT_THAT(problems, ElementsAre(HasSubstr("'missing'")));
}

// The output opens on a worker; here it is held shut (its start waits for
// the subsystem lock) while the game asks for sounds.
TEST_F(MixerDevice, SoundsAskedForWhileOpeningStartOnceOpenInTheirOrder) {
  AudioClip song = clip("song", 12), plink = clip("plink", 2);
  SdlMixerAudioDevice device;
  AudioSource music, effects, gone, hushed;
  {
    // Must be let go before ensureOpen() below: that call waits for the worker, which waits for
    // this lock.
    std::lock_guard holdShut(sdlSubsystemLock());
    device.play(music, plink, 1, true);
    device.play(music, song, 0.5f, true);  // replaces the queued main voice
    device.playOneShot(effects, plink, 1, 0.5f);
    device.playOneShot(gone, plink, 1, 1);
    device.playOneShot(hushed, plink, 1, 1);
    // Both ways of giving up a sound, release and stop, must also take it out of the queue.
    device.release(gone);
    device.stop(hushed);
    device.setVolume(effects, 0.2f);
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(device.isPlaying(music));
    EXPECT_TRUE(device.isPlaying(effects));
    EXPECT_FALSE(device.isPlaying(gone));
    EXPECT_FALSE(device.isPlaying(hushed));
  }
  ASSERT_TRUE(device.ensureOpen());
  // Streaming proves the song replaced the plink, as a 2 s clip does not stream.
  EXPECT_TRUE(device.streaming(music));
  EXPECT_TRUE(device.isPlaying(effects));
  EXPECT_FALSE(device.isPlaying(gone));
  EXPECT_FALSE(device.isPlaying(hushed));
  EXPECT_NE(plink.data(), nullptr) << "the one-shot was loaded and played";
  EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace bb
