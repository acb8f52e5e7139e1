/*
 * Checks which textures and sound data the asset store drops for a scene, and how it finds clips
 * by name. The release test builds a scene from JSON, hands the store a backend that records
 * calls, then compares what was let go with what the scene's components refer to. The other tests
 * cover a scene that has been destroyed and a clip loaded from an encoded file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestBehaviours.h"
#include "platform/render/NullRenderBackend.h"
#include "soundgen/Ogg.h"

namespace bb::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Carries no sound; its presence or absence on a clip is all the release test looks at.
struct Samples : AudioClipData {};

class CountingBackend : public NullRenderBackend {
 public:
  // Records the name in place of the base class's work, so the test can compare exact names,
  // repeats included.
  void releaseTexture(const Sprite& sprite) override { released.push_back(sprite.name()); }
  std::vector<std::string> released;
};

class Assets : public ContentTest {
 protected:
  Assets() { registerTestBehaviours(); }
};

// The fixture knows four sprites. The scene holds "bricks/red" through a renderer and "ui/panel"
// through a behaviour's own field, so both kinds of reference must count as use, which leaves
// "ball" and "bricks/green" to release.
TEST_F(Assets, ReleasesOnlyWhatTheSceneDoesNotUse) {
  content().assets().addClip(std::make_unique<AudioClip>("unused", "unused.wav", 1.f));
  write("scenes/s.json", R"({"objects": [
      {"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "bricks/red"}},
                                   {"type": "AudioSource", "fields": {"clip": "plink"}}]},
      {"name": "B", "components": [{"type": "Probe", "fields": {"icon": "ui/panel"}}]}]})");
  ASSERT_THAT(build("scenes/s.json"), IsEmpty());
  AudioClip* used = content().assets().clip("plink");
  AudioClip* unused = content().assets().clip("unused");
  used->setData(std::make_unique<Samples>());
  unused->setData(std::make_unique<Samples>());

  CountingBackend backend;
  content().assets().setRenderBackend(&backend);
  content().assets().releaseUnused();
  EXPECT_THAT(backend.released, UnorderedElementsAre("ball", "bricks/green"));
  EXPECT_NE(used->data(), nullptr);
  EXPECT_EQ(unused->data(), nullptr);
}

TEST_F(Assets, ForgetsTheSceneWhenItGoes) {
  write("scenes/s.json", R"({"objects": []})");
  ASSERT_THAT(build("scenes/s.json"), IsEmpty());
  EXPECT_EQ(content().assets().scene(), scene.get());
  scene.reset();
  // The store keeps a plain pointer, so it has to be cleared when the scene dies or
  // releaseUnused() below would read a destroyed object.
  EXPECT_EQ(content().assets().scene(), nullptr);
  content().assets().releaseUnused();  // nothing to keep, and no scene to read
}

TEST_F(Assets, ClipsComeFromTheAudioFolderOnce) {
  EXPECT_EQ(content().assets().clip("missing"), nullptr);
  // One second of 8 kHz mono silence.
  const soundgen::Mono silence(8000, 0.0f);
  // 8000 samples at 8000 per second make the length of 1 expected below.
  const std::vector<std::uint8_t> ogg = soundgen::encodeOgg({&silence}, 8000, 0.3f);
  write("audio/music/menu.ogg", std::string(ogg.begin(), ogg.end()));
  AudioClip* clip = content().assets().clip("music/menu");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.f);
  // The same pointer comes back, so a repeated lookup neither loads a second copy nor invalidates
  // the first.
  EXPECT_EQ(content().assets().clip("music/menu"), clip);
}

}  // namespace
}  // namespace bb::test
