#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"

namespace bb {
namespace {

// A driver that must not block (a browser's page) takes the game's waits
// instead: each one once, added up since it last asked.
TEST(DeferredWait, WaitsAddUpUntilTheDriverTakesThemOnce) {
  ContentLibrary content(std::string(BB_BINARY_DIR) + "/content");
  ASSERT_TRUE(content.load().empty());
  ContentScenes scenes(content);
  SettingsStore store;
  Engine engine(scenes, content.assets(), store, 1);
  EXPECT_EQ(engine.takeDeferredWait(), 0);
  engine.deferWaits();
  engine.blockingWait(50);
  engine.blockingWait(30);
  EXPECT_EQ(engine.takeDeferredWait(), 80);
  EXPECT_EQ(engine.takeDeferredWait(), 0);
  // A headless run's record of waits is its own matter.
  EXPECT_TRUE(engine.waits().empty());
}

}  // namespace
}  // namespace bb
