#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"

namespace bb {
namespace {

// A browser leaves full screen by its own keys and a page enters it at the
// first tap: the game shows that, but only the player's own switching is
// the choice it remembers.
TEST(FullscreenFollow, ChangesFromOutsideAreShownButNotRemembered) {
  ContentLibrary content(std::string(BB_BINARY_DIR) + "/content");
  ASSERT_TRUE(content.load().empty());
  ContentScenes scenes(content);
  SettingsStore store;
  Engine engine(scenes, content.assets(), store, 1);
  std::vector<bool> remembered;
  engine.onFullscreenChange([&](bool on) { remembered.push_back(on); });

  engine.followFullscreen(true);
  EXPECT_TRUE(engine.fullscreen());
  engine.setFullscreen(false);
  engine.followFullscreen(true);
  engine.followFullscreen(false);
  EXPECT_FALSE(engine.fullscreen());
  EXPECT_EQ(remembered, std::vector<bool>{false});
}

}  // namespace
}  // namespace bb
