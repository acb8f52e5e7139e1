#include <SDL.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/sdl/SdlDesktop.h"
#include "support/ProblemLog.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The icon is read on a worker while the window opens and given to the
// window afterwards: whatever went wrong is only reported then.
TEST(WindowIcon, IsReadAsItIsAndItsProblemWaitsForTheWindow) {
  const std::string folder = scratchFolder("WindowIcon");
  const std::string path = folder + "/icon.png";
  // A transparent pixel beside an opaque one: an icon keeps its colours.
  PixelBuffer image{2, 1, {200, 10, 20, 255, 0, 0, 0, 0}};
  ASSERT_TRUE(savePngImage(image, path));

  const DecodedImage icon = readWindowIcon(path);
  ASSERT_NE(icon.pixels, nullptr) << icon.error;
  EXPECT_EQ(icon.pixels->w, 2);
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(icon.pixels.get(), SDL_PIXELFORMAT_RGBA32, 0));
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), image.rgba);

  const DecodedImage none = readWindowIcon("");
  EXPECT_EQ(none.pixels, nullptr);
  EXPECT_TRUE(none.error.empty());

  ProblemLog log;
  const DecodedImage missing = readWindowIcon(folder + "/missing.png");
  EXPECT_EQ(missing.pixels, nullptr);
  EXPECT_TRUE(log.problems.empty()) << "nothing is logged off the main thread";
  setWindowIcon(nullptr, missing);
  EXPECT_THAT(log.problems, ElementsAre(HasSubstr("missing.png")));
}

}  // namespace
}  // namespace bb::test
