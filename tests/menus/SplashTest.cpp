/*
 * The splash scene asks for scene index 1 in its first frame and does not ask again in the next.
 */
#include "MenuFixture.h"

namespace bb::test {
namespace {

TEST_F(ContentSceneTest, SplashHandsOverToTheMenuAtOnce) {
  open("scenes/splash.json", "splash", 0);
  EXPECT_TRUE(app.loadedIndices.empty());
  frame();
  EXPECT_EQ(app.loadedIndices, std::vector<int>{1});
  frame();
  EXPECT_EQ(app.loadedIndices, std::vector<int>{1});
}

}  // namespace
}  // namespace bb::test
