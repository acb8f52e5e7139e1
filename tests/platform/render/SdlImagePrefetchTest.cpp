#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlImagePrefetch.h"

namespace bb::test {
namespace {

// A size x size PNG whose pixels count up from `seed`. (That the pixels are
// the file's is seen where they are drawn, in SdlRenderTest.)
std::string writeImage(const std::string& folder, const std::string& name, int size, uint8_t seed) {
  PixelBuffer image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(seed + i);
  const std::string path = folder + "/" + name + ".png";
  EXPECT_TRUE(savePngImage(image, path));
  return path;
}

class ImagePrefetch : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (int i = 0; i < 12; ++i) paths.push_back(writeImage(folder, "image" + std::to_string(i), 64 + i, uint8_t(i)));
  }
  std::string folder;
  std::vector<std::string> paths;
};

TEST_F(ImagePrefetch, HandsOutWhatEachFileDecodesTo) {
  SdlImagePrefetch images(2);
  for (const std::string& path : paths) images.request(path);
  images.request(paths[0]);  // asked again while waiting: still one image
  EXPECT_EQ(images.pending(), paths.size());
  // Taken in reverse, so some are still queued (decoded by the taker) and
  // some done by the workers.
  std::vector<DecodedImage> taken;
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    std::optional<DecodedImage> image = images.take(*it);
    ASSERT_TRUE(image.has_value()) << *it;
    EXPECT_NE(image->pixels, nullptr) << *it << ": " << image->error;
    taken.push_back(std::move(*image));
  }
  EXPECT_EQ(images.pending(), 0u);
  EXPECT_FALSE(images.take(paths[0]).has_value()) << "taken already";
  EXPECT_FALSE(images.take(folder + "/never-asked.png").has_value());
}

TEST_F(ImagePrefetch, AFileThatCannotBeDecodedComesWithItsReason) {
  SdlImagePrefetch images(1);
  const std::string missing = folder + "/missing.png";
  images.request(missing);
  std::optional<DecodedImage> taken = images.take(missing);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->pixels, nullptr);
  EXPECT_NE(taken->error.find("missing.png"), std::string::npos) << taken->error;
}

TEST_F(ImagePrefetch, DiscardedRequestsAreForgottenButCanBeMadeAgain) {
  SdlImagePrefetch images(2);
  for (const std::string& path : paths) images.request(path);
  images.discard();
  EXPECT_EQ(images.pending(), 0u);
  EXPECT_FALSE(images.take(paths[3]).has_value());
  images.request(paths[3]);
  std::optional<DecodedImage> again = images.take(paths[3]);
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(again->pixels, nullptr);
}

}  // namespace
}  // namespace bb::test
