#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/LevelSceneTest.h"

namespace bb::test {
namespace {

// Level 1's scene playing a level file: the popups keep to the file and take
// the visit's way back instead of the menu's hand-over keys.
class LevelFileRun : public LevelSceneTest {
 protected:
  void SetUp() override {
    openLevel(1);
    scene->setLevelVisit(LevelVisit{"/home/me/levels/castle.json", "editor", {}, {}});
    pastCountDown();
  }
  bool interactable(const std::string& path) { return part<Button>(path).interactable(); }
  std::vector<std::string> levelKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.values()) {
      if (key.rfind("level", 0) == 0) keys.push_back(key);
    }
    return keys;
  }
};

TEST_F(LevelFileRun, CompletionNamesTheFileAndOffersNoNeighbours) {
  completeWith(120, 5);
  EXPECT_EQ(textOf("HUD/Canvas/Level Complete/Header/Text"), "castle Completed!");
  EXPECT_FALSE(interactable(std::string(kCompleteButtons) + "Previous"));
  EXPECT_FALSE(interactable(std::string(kCompleteButtons) + "Next"));
  EXPECT_EQ(store.getInt("file:castle.json:hiscore"), 120);
  EXPECT_EQ(store.getInt("file:castle.json:finishtimes"), 1);
  EXPECT_TRUE(levelKeys().empty()) << levelKeys().front();

  ASSERT_TRUE(click(std::string(kCompleteButtons) + "Level Select"));
  EXPECT_EQ(recorder.steps, std::vector<std::string>{"back to editor"});
  EXPECT_FALSE(store.hasKey("initialscreen"));
}

// Back goes where the file was played from, with no "loadlevel" for the
// menu; restart plays the same file again.
TEST_F(LevelFileRun, BackAndRestartKeepToTheVisit) {
  ASSERT_TRUE(click(kPauseButton));
  frames(1);
  ASSERT_TRUE(click(std::string(kPauseButtons) + "Back"));
  ASSERT_TRUE(click(std::string(kPauseButtons) + "Restart"));
  EXPECT_EQ(recorder.steps, (std::vector<std::string>{"wait 50", "back to editor", "wait 50",
                                                      "play /home/me/levels/castle.json at 2"}));
  EXPECT_FALSE(store.hasKey("loadlevel"));
}

}  // namespace
}  // namespace bb::test
