#include <gtest/gtest.h>

#include "editor/EditorDraft.h"

namespace bb::test {
namespace {

// Everything a drawing holds comes back from its draft, text that needs
// escaping and a half-done level (no countable brick) included.
TEST(EditorDraft, ADrawingComesBackWhole) {
  EditorDraft draft;
  draft.file = "/levels/my \"best\".json";
  draft.level.name = "Quote \" and \\ back";
  draft.level.description = "Two\nlines\t";
  draft.level.targetScore = 2500;
  draft.level.powerupsHardLimit = 0;
  draft.level.powerupsSoftLimit = 7;
  draft.level.touchControls = true;
  draft.level.bricks[{0, 24}] = {BrickKind::Steel, Motion::Still, 0, Pickup::None};
  draft.level.bricks[{12, 3}] = {BrickKind::Purple, Motion::Spins, -110.5f, Pickup::LightsOutBomb};
  std::string error;
  const std::optional<EditorDraft> back = parseDraft(draftText(draft), "d.json", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, draft);
}

TEST(EditorDraft, WhatIsNotADraftSaysWhereItWentWrong) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {R"({"name": "a level file"})", "d.json: /: not an editor draft"},
      {R"({"editorDraft": 1})", "d.json: /: missing \"file\""},
      {R"({"editorDraft": 1, "file": "", "name": "", "description": "", "targetScore": 1.5})",
       "d.json: /targetScore: expected a whole number"},
      {R"({"editorDraft": 1, "file": "", "name": "", "description": "", "targetScore": 1, "powerupsHardLimit": 1,
          "powerupsSoftLimit": 1, "touchControls": false, "bricks": [[0, 25, 0, 0, 0, 0]]})",
       "d.json: /bricks/0/1: expected a whole number from 0 to 24, got 25"},
      {R"({"editorDraft": 1, "file": "", "name": "", "description": "", "targetScore": 1, "powerupsHardLimit": 1,
          "powerupsSoftLimit": 1, "touchControls": false, "bricks": [[0, 0, 0, 0, 0, 0], [0, 0, 1, 0, 0, 0]]})",
       "d.json: /bricks/1: a second brick at row 0, column 0"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(parseDraft(text, "d.json", error)) << text;
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace bb::test
