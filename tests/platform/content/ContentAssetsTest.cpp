#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestBehaviours.h"
#include "platform/render/NullRenderBackend.h"

namespace bb::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

struct Samples : AudioClipData {};

class CountingBackend : public NullRenderBackend {
 public:
  void releaseTexture(const Sprite& sprite) override { released.push_back(sprite.name()); }
  std::vector<std::string> released;
};

class Assets : public ContentTest {
 protected:
  Assets() { registerTestBehaviours(); }
};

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
  EXPECT_EQ(content().assets().scene(), nullptr);
  content().assets().releaseUnused();  // nothing to keep, and no scene to read
}

TEST_F(Assets, ClipsComeFromTheAudioFolderOnce) {
  EXPECT_EQ(content().assets().clip("missing"), nullptr);
  // A WAV header of one second of 8 kHz mono 8-bit sound.
  std::string wav = "RIFF";
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto le16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  le32(36 + 8000);
  wav += "WAVEfmt ";
  le32(16);
  le16(1);
  le16(1);
  le32(8000);
  le32(8000);
  le16(1);
  le16(8);
  wav += "data";
  le32(8000);
  wav += std::string(8000, '\x80');
  write("audio/music/menu.wav", wav);
  AudioClip* clip = content().assets().clip("music/menu");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.f);
  EXPECT_EQ(content().assets().clip("music/menu"), clip);
}

}  // namespace
}  // namespace bb::test
