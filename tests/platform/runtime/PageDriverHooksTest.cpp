// What the engine offers a driver that does not own the thread or the
// window, as a browser's page does: waits it takes instead of sleeping, and
// full screen that changes from outside the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"

namespace bb {
namespace {

struct PageDriverHooks : ::testing::Test {
  ContentLibrary content{std::string(BB_BINARY_DIR) + "/content"};
  const bool loaded = content.load().empty();  // before the scenes and engine are made of it
  ContentScenes scenes{content};
  SettingsStore store;
  Engine engine{scenes, content.assets(), store, 1};
  void SetUp() override { ASSERT_TRUE(loaded); }
};

// A driver that must not block takes the game's waits instead: each one
// once, added up since it last asked.
TEST_F(PageDriverHooks, WaitsAddUpUntilTheDriverTakesThemOnce) {
  EXPECT_EQ(engine.takeDeferredWait(), 0);
  engine.deferWaits();
  engine.blockingWait(50);
  engine.blockingWait(30);
  EXPECT_EQ(engine.takeDeferredWait(), 80);
  EXPECT_EQ(engine.takeDeferredWait(), 0);
  // A headless run's record of waits is its own matter.
  EXPECT_TRUE(engine.waits().empty());
}

// A browser leaves full screen by its own keys and a page enters it at the
// first tap: the game shows that, but only the player's own switching is
// the choice it remembers.
TEST_F(PageDriverHooks, FullscreenChangesFromOutsideAreShownButNotRemembered) {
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
