/*
 * Checks how unsaved drawings are kept as drafts: the text form, written by draftText and read by
 * parseDraft, and the folder that gives each level file its own draft. A DraftFolder remembers
 * which draft belongs to its own run, so a later keep under another file name replaces the earlier
 * draft, and clear removes that one alone. Drafts left by other runs stay until they are asked
 * for, which takeLatest does without being given a file name.
 */
#include <gtest/gtest.h>

#include <set>

#include "editor/EditorDraft.h"
#include "support/ScratchFolder.h"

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
  // Zero is a real setting and has to come back as zero, not be taken for a value that was left
  // out.
  draft.level.powerupsHardLimit = 0;
  draft.level.powerupsSoftLimit = 7;
  draft.level.touchControls = true;
  draft.level.bricks[{0, 24}] = {BrickKind::Steel, Motion::Still, 0, Pickup::None};
  // The speed is negative and has a fraction that a float holds exactly, so the comparison of the
  // whole draft below needs no tolerance.
  draft.level.bricks[{12, 3}] = {BrickKind::Purple, Motion::Spins, -110.5f, Pickup::LightsOutBomb};
  std::string error;
  const std::optional<EditorDraft> back = parseDraft(draftText(draft), "d.json", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, draft);
}

TEST(EditorDraft, WhatIsNotADraftSaysWhereItWentWrong) {
  // Each message gives the source name, then the path of the value at fault: /bricks/0/1 is the
  // second number of the first brick. The targetScore case also lacks the fields that follow it,
  // so it holds only while fields are read in this order and the first problem is the one
  // reported. In the last case the two bricks differ in kind, yet the shared cell alone makes the
  // second one wrong.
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
    // With a start position of 0, rfind matches only at the beginning, so this is a prefix test
    // and more text may follow the message.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

// Each level file has a draft of its own: paths that an unescaped or a
// shortened name would mix up still get two files, each one a file name
// the system takes.
TEST(EditorDraft, NoTwoLevelFilesShareADraft) {
  const DraftFolder drafts("/drafts", {});
  // These paths are 248 characters long before any escaping and share their first 242, so a name
  // merely cut to fit the 255 limit would be the same for both.
  const std::string deep = "/" + std::string(240, 'd') + "/";
  // The empty name is a new level that has no file yet. The entry with %2F would collide with
  // /levels/a.json if slashes were escaped that way and the percent sign itself were not.
  const std::vector<std::string> files{"",
                                       "/levels/a.json",
                                       "/levels/A.json",
                                       "/levels/a b.json",
                                       "/levels_a.json",
                                       "/levels%2Fa.json",
                                       "/levels/new-level.json",
                                       deep + "a.json",
                                       deep + "b.json",
                                       "/x" + deep + "a.json"};
  std::set<std::string> names;
  for (const std::string& file : files) {
    const std::filesystem::path path = drafts.pathFor(file);
    EXPECT_EQ(path.parent_path(), "/drafts") << file;
    EXPECT_LE(path.filename().string().size(), 255u) << file;
    EXPECT_TRUE(names.insert(path.filename().string()).second) << file << " shares " << path;
  }
  EXPECT_EQ(drafts.pathFor("/levels/./a.json"), drafts.pathFor("/levels/a.json")) << "one file, one draft";
}

// A run keeps and lets go of its own drawing's draft only, and a drawing
// that moves to another file takes its draft along.
TEST(EditorDraft, ARunTouchesOnlyTheDraftOfItsOwnDrawing) {
  const ScratchFolder scratch("drafts");
  // Two DraftFolder objects on one directory stand for two runs of the editor, each knowing only
  // the draft it kept itself.
  DraftFolder earlier(scratch.path("drafts"), {});
  EditorDraft other;
  other.file = scratch.path("other.json");
  other.level.name = "Other";
  earlier.keep(other);

  DraftFolder now(scratch.path("drafts"), {});
  std::string error;
  // The other drawing's draft is already in the folder, but take looks only for the file it is
  // given.
  EXPECT_FALSE(now.take(scratch.path("mine.json"), error));
  EditorDraft mine;
  mine.level.name = "Mine";
  // The drawing has no file yet, so its draft goes under the empty name; the next keep, with the
  // file set, has to remove that one.
  now.keep(mine);
  mine.file = scratch.path("mine.json");
  now.keep(mine);
  EXPECT_FALSE(std::filesystem::exists(now.pathFor({}))) << "saved as mine.json, no new level is left";
  ASSERT_TRUE(std::filesystem::exists(now.pathFor(mine.file)));
  now.clear();
  EXPECT_FALSE(std::filesystem::exists(now.pathFor(mine.file)));

  // The other run's draft has outlived both the move and the clear, and is now the only one left
  // to find.
  const std::optional<EditorDraft> back = now.takeLatest(error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, other);
}

}  // namespace
}  // namespace bb::test
