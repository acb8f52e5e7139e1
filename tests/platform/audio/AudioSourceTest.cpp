/*
 * Checks how audio sources start, stop and time their voices by reading back the log of a
 * recording device. The fixture points the services at that device, source() builds an object and
 * brings it to life, and advance() moves the clock and the frame number the device reads. events()
 * turns the log into one line per event, so a test compares the whole history in order. A voice
 * that runs out by the clock leaves no event.
 */
#include <gmock/gmock.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace bb {
namespace {

using Kind = RecordingAudioDevice::Kind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A scene whose sounds go to a recording device; time moves only when told.
class AudioSources : public test::AudioTest {
 protected:
  AudioSources() { services.audio = &device; }

  struct Settings {
    AudioClip* clip = nullptr;
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1;
  };
  // The clip and flags are set before runCreate, so a source with playOnAwake is already sounding
  // when this returns.
  AudioSource& source(const std::string& name, Settings s, GameObject* parent = nullptr) {
    GameObject& object = scene.createObject(name);
    if (parent) object.transform().setParent(&parent->transform());
    auto& audio = object.addComponent<AudioSource>();
    audio.setClip(s.clip);
    audio.setPlayOnAwake(s.playOnAwake);
    audio.setLoop(s.loop);
    audio.setVolume(s.volume);
    object.runCreate();
    return audio;
  }
  // Leaves scaled time alone. Each call is one new frame, so advance(0) only changes the frame
  // number.
  void advance(double seconds) {
    services.time.unscaledTime += seconds;
    ++services.time.frameCount;
  }
  // "frame kind clip object volume" per recorded event.
  std::vector<std::string> events() const {
    // Indexed by the value of Kind, so the order here must match that enum.
    static const char* const kKinds[] = {"play", "oneshot", "stop"};
    std::vector<std::string> out;
    for (const auto& e : device.events()) {
      char volume[16];
      std::snprintf(volume, sizeof volume, "%.2f", e.volume);
      out.push_back(std::to_string(e.frame) + " " + kKinds[static_cast<int>(e.kind)] + " " + e.clip + " " + e.object +
                    " " + volume);
    }
    return out;
  }

  // The device and the scene are built from services, so services must stay declared before them.
  Services services;
  RecordingAudioDevice device{services.time};
  Scene scene{"test", 0, services};
  AudioClip plink{"plink", "plink.wav", 0.5f};
  AudioClip boom{"boom", "boom.wav", 1.0f};
};

// The half-second clip is still on at 0.49 s and over at 0.51 s. The opening advance(0) is why its
// play is logged in frame 1.
TEST_F(AudioSources, PlaysForTheClipLengthInUnscaledTime) {
  advance(0);
  AudioSource& awake = source("plink2", {.clip = &plink, .playOnAwake = true});
  AudioSource& quiet = source("quiet", {.clip = &plink});
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_FALSE(quiet.isPlaying());

  services.time.timeScale = 0;  // a paused game does not hold sounds back
  advance(0.49);
  EXPECT_TRUE(awake.isPlaying());
  advance(0.02);
  EXPECT_FALSE(awake.isPlaying());
  EXPECT_THAT(events(), ElementsAre("1 play plink plink2 1.00"));
  EXPECT_EQ(device.events()[0].source, &awake);
}

TEST_F(AudioSources, PlayRestartsAndStopIsRecordedOnlyWhenSounding) {
  AudioSource& s = source("paddle", {.clip = &plink, .volume = 0.5f});
  s.play();
  advance(0.3);
  s.play();
  advance(0.3);
  EXPECT_TRUE(s.isPlaying());  // 0.6 s after the first start, 0.3 s after the restart
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  s.stop();
  // This start runs out by itself after 0.5 s, so the stop that follows finds nothing to end and
  // logs nothing.
  s.play();
  advance(0.6);
  s.stop();  // already over
  EXPECT_THAT(events(), ElementsAre("0 play plink paddle 0.50", "1 play plink paddle 0.50", "2 stop plink paddle 0.50",
                                    "2 play plink paddle 0.50"));
}

TEST_F(AudioSources, OneShotsOverlapAndStopWithTheSource) {
  AudioSource& s = source("brick", {.clip = &plink, .volume = 0.8f});
  s.play();
  s.playOneShot(&boom, 0.5f);
  s.playOneShot(&boom);
  advance(0.1);
  s.play();  // restarting the main voice leaves the one-shots alone
  advance(0.6);
  EXPECT_TRUE(s.isPlaying());  // main voice over, one-shots still going
  s.stop();
  EXPECT_FALSE(s.isPlaying());

  s.playOneShot(nullptr);
  EXPECT_THAT(problems, ElementsAre(HasSubstr("'brick'")));
  EXPECT_THAT(events(), ElementsAre("0 play plink brick 0.80", "0 oneshot boom brick 0.40", "0 oneshot boom brick 0.80",
                                    "1 play plink brick 0.80", "2 stop  brick 0.00"));
}

TEST_F(AudioSources, LoopingPlaysUntilStopped) {
  AudioSource& music = source("music", {.clip = &boom, .playOnAwake = true, .loop = true});
  advance(100);
  EXPECT_TRUE(music.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

// Switching off the parent reaches the child's source. Sounds asked for while inactive are
// dropped, not kept for later: the log shows just the fresh play on awake in frame 2.
TEST_F(AudioSources, DeactivationStopsAndInactiveSourcesStaySilent) {
  GameObject& parent = scene.createObject("bonus");
  parent.runCreate();
  AudioSource& s = source("pickup", {.clip = &boom, .playOnAwake = true}, &parent);
  ASSERT_TRUE(s.isPlaying());

  advance(0.1);
  parent.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  s.playOneShot(&plink);
  EXPECT_FALSE(s.isPlaying());

  advance(0.1);
  parent.setActive(true);  // plays on awake again
  EXPECT_TRUE(s.isPlaying());
  EXPECT_THAT(events(), ElementsAre("0 play boom pickup 1.00", "1 stop boom pickup 1.00", "2 play boom pickup 1.00"));
}

TEST_F(AudioSources, VolumeIsClampedAndMuteSilencesWithoutStopping) {
  AudioSource& s = source("hud", {.clip = &plink});
  s.setVolume(2);
  EXPECT_EQ(s.volume(), 1);
  s.setVolume(-1);
  EXPECT_EQ(s.volume(), 0);
  s.setVolume(0.6f);
  s.setMute(true);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  s.setMute(false);
  s.setVolume(0.3f);
  s.stop();  // the stop shows what the voice was last heard at
  EXPECT_THAT(events(), ElementsAre("0 play plink hud 0.00", "0 stop plink hud 0.30"));
}

// The song counts as music, so its 0.8 is halved to 0.40. The one-shot follows the effects volume,
// which a setting of 2 leaves at 1, so it keeps its 0.50.
TEST_F(AudioSources, MasterVolumesScaleMusicAndEffectsApart) {
  AudioClip song{"song", "song.ogg", 60.f};
  AudioSource& music = source("music", {.clip = &song, .loop = true, .volume = 0.8f});
  AudioSource& hud = source("hud", {.clip = &plink});
  device.setMasterVolume(AudioKind::Music, 0.5f);
  device.setMasterVolume(AudioKind::Effects, 2.f);  // clamped
  EXPECT_EQ(device.masterVolume(AudioKind::Effects), 1.f);
  music.play();
  hud.playOneShot(&boom, 0.5f);
  // A voice already sounding follows a later change; it shows in its stop.
  device.setMasterVolume(AudioKind::Music, 0.f);
  music.stop();
  EXPECT_THAT(events(), ElementsAre("0 play song music 0.40", "0 oneshot boom hud 0.50", "0 stop song music 0.00"));
}

// Ten paused seconds are left out: 0.2 + 0.29 s is within the half-second clip, and 0.02 s more
// ends it.
TEST_F(AudioSources, PausedTimeDoesNotCount) {
  AudioSource& s = source("ball", {.clip = &plink, .playOnAwake = true});
  advance(0.2);
  device.setPaused(true);
  EXPECT_TRUE(device.paused());
  advance(10);
  EXPECT_TRUE(s.isPlaying());
  device.setPaused(false);
  advance(0.29);
  EXPECT_TRUE(s.isPlaying());
  advance(0.02);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSources, ReleaseDropsVoicesWithoutAStop) {
  AudioSource& s = source("gone", {.clip = &boom, .playOnAwake = true, .loop = true});
  device.release(s);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_THAT(events(), ElementsAre("0 play boom gone 1.00"));
}

// With no device in the services, the calls must pass without effect.
TEST(AudioSourceWithoutDevice, IsSilent) {
  Services services;
  Scene scene{"test", 0, services};
  AudioClip clip{"plink", "plink.wav", 0.5f};
  GameObject& object = scene.createObject("plink");
  auto& s = object.addComponent<AudioSource>();
  s.setClip(&clip);
  object.runCreate();
  s.play();
  s.setVolume(0.5f);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace bb
