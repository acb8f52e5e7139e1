#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/GameMain.h"
#include "editor/EditorDraft.h"
#include "editor/EditorRun.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kPalette = "Editor Canvas/Palette/";
const std::string kSide = "Editor Canvas/Side Panel/";

std::string press(int frame, const std::string& path) { return std::to_string(frame) + " press \"" + path + "\""; }
std::string line(int frame, const std::string& command) { return std::to_string(frame) + " " + command; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The drafts the editor keeps (the level drawn in each, by file name).
std::vector<std::string> draftsLeft(const EditorRun& editor) {
  std::vector<std::string> drafts;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(editor.scratch().path("editor-drafts"), ec))
    if (entry.path().extension() == ".json") drafts.push_back(entry.path().filename().string());
  std::sort(drafts.begin(), drafts.end());
  return drafts;
}

// A small level drawn with clicks, a drag and a touch, a pickup, undo and
// redo by keys and buttons, a typed name and a higher target, then saved:
// the file is the fixture, and it plays.
TEST(EditorScene, ADrawingWithClicksAndDragsSavesToTheFixtureAndPlays) {
  EditorRun editor;
  const std::vector<std::string> script = {
      press(2, kPalette + "Red"),
      line(4, "click " + EditorRun::at({0, 12})),
      // A drag along row 4: a brick wherever one fits, none overlapping.
      line(6, "mouse down " + EditorRun::at({4, 2})),
      line(7, "mouse move " + EditorRun::at({4, 9})),
      line(8, "mouse move " + EditorRun::at({4, 22})),
      line(9, "mouse up " + EditorRun::at({4, 22})),
      press(11, kPalette + "Steel"),
      line(13, "touch 0 down " + EditorRun::at({10, 12})),
      line(14, "touch 0 up " + EditorRun::at({10, 12})),
      press(16, kPalette + "Green"),
      press(17, kPalette + "Bomb"),
      line(18, "click " + EditorRun::at({2, 12})),
      // Undo the bomb brick and the steel, then bring both back.
      line(20, "key down LeftControl"),
      line(21, "key tap Z"),
      line(23, "key up LeftControl"),
      press(25, kPalette + "Undo"),
      press(27, kPalette + "Redo"),
      line(29, "key down LeftControl"),
      line(30, "key tap Y"),
      line(32, "key up LeftControl"),
      press(34, kSide + "Name"),
      line(36, "type \"Rov\""),
      line(38, "key tap Backspace"),
      line(40, "type w"),
      line(43, "key tap Return"),
      press(45, kSide + "Target Up"),
      press(47, kSide + "Save"),
  };
  ASSERT_EQ(editor.run(script), 0);
  EXPECT_EQ(editor.editor()["_status"], "Saved as row.json");
  const std::string saved = editor.levelsFolder() + "/row.json";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(readFile(saved), fixture("drawn.json"));

  ::testing::internal::CaptureStderr();
  const int played = gameMain(
      {"--content", std::string(BB_BINARY_DIR) + "/content", "--headless", "--frames", "30", "--level-file", saved});
  EXPECT_EQ(played, 0) << ::testing::internal::GetCapturedStderr();
}

// The saved file opens again from the levels folder, as it was drawn.
TEST(EditorScene, ALevelOfTheLevelsFolderOpensFromTheOpenDialog) {
  EditorRun editor;
  editor.scratch().write("levels/row.json", fixture("drawn.json"));
  ASSERT_EQ(editor.run({press(2, kSide + "Open"), press(4, "Editor Canvas/Open Dialog/Panel/Slot 1")}), 0);
  EXPECT_EQ(editor.editor()["_levelText"], fixture("drawn.json"));
  EXPECT_EQ(editor.uiText(kSide + "Name/Text"), "Row");
}

// Mirror mode draws the other half too, moving the other way; erasing one
// half takes its twin.
TEST(EditorScene, MirrorModeDrawsAndErasesBothHalves) {
  EditorRun editor;
  ASSERT_EQ(editor.run({press(2, kPalette + "Mirror"), press(3, kPalette + "Yellow"), press(4, kPalette + "Sideways"),
                        press(5, kPalette + "Speed Up"), line(6, "click " + EditorRun::at({6, 3})),
                        press(8, kPalette + "Purple"), press(9, kPalette + "Still"),
                        line(10, "click " + EditorRun::at({0, 5})), press(12, kPalette + "Erase"),
                        line(13, "click " + EditorRun::at({0, 19}))}),
            0);
  const std::string text = editor.editor()["_levelText"];
  EXPECT_NE(
      text.find(R"("a": {"template": "yellow brick", "fields": {"movesHorizontally": true, "horizontalSpeed": 4}})"),
      std::string::npos)
      << text;
  EXPECT_NE(
      text.find(R"("b": {"template": "yellow brick", "fields": {"movesHorizontally": true, "horizontalSpeed": -4}})"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find(R"(". . . a . . . . . . . . . . . . . . . . . b . . .")"), std::string::npos) << text;
  EXPECT_EQ(text.find("P"), std::string::npos) << "the erased purple twins:\n" << text;
}

// The right button erases whatever the tool is, and a right drag clears a
// row; the left button goes on drawing after it.
TEST(EditorScene, TheRightButtonErasesWithAnyTool) {
  EditorRun editor;
  ASSERT_EQ(editor.run(
                {press(2, kPalette + "Red"), line(3, "click " + EditorRun::at({3, 4})),
                 line(5, "click " + EditorRun::at({3, 8})), line(7, "click " + EditorRun::at({3, 12})),
                 line(9, "click " + EditorRun::at({6, 6})), line(11, "click right " + EditorRun::at({6, 6})),
                 line(13, "mouse right down " + EditorRun::at({3, 2})), line(14, "mouse move " + EditorRun::at({3, 9})),
                 line(15, "mouse right up " + EditorRun::at({3, 9})), line(17, "click " + EditorRun::at({0, 0}))}),
            0);
  const std::string text = editor.editor()["_levelText"];
  EXPECT_NE(text.find(R"(". . . . . . . . . . . . R . . . . . . . . . . . .")"), std::string::npos)
      << "only the brick the drag did not reach is left of row 3:\n"
      << text;
  EXPECT_NE(text.find(R"("R . . . . . . . . . . . . . . . . . . . . . . . .")"), std::string::npos)
      << "the left button draws again:\n"
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), 'R'), 2) << text;
}

// The select tool picks a brick for the palette to change, and drags it
// elsewhere with what it was given.
TEST(EditorScene, ASelectedBrickTakesAMotionAndAPickupAndMoves) {
  EditorRun editor;
  ASSERT_EQ(
      editor.run({press(2, kPalette + "Red"), line(3, "click " + EditorRun::at({6, 6})), press(5, kPalette + "Select"),
                  line(6, "click " + EditorRun::at({6, 6})), press(8, kPalette + "Sideways"),
                  press(9, kPalette + "Extra Ball"), line(10, "mouse down " + EditorRun::at({6, 6})),
                  line(11, "mouse move " + EditorRun::at({7, 8})), line(12, "mouse up " + EditorRun::at({8, 10}))}),
      0);
  const std::string text = editor.editor()["_levelText"];
  EXPECT_NE(
      text.find(R"("a": {"template": "red brick", "fields": {"movesHorizontally": true, "horizontalSpeed": 3.5}})"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find(R"({"row": 4, "column": 10, "fields": {"hasBallBonus": true}})"), std::string::npos) << text;
  EXPECT_EQ(text.find(" R "), std::string::npos) << "no still red brick is left:\n" << text;
}

// A level with a problem is not saved: the problem is on the side panel,
// marked on its brick, and the status line says why nothing was written.
TEST(EditorScene, ALevelWithAProblemIsNotSavedAndTheProblemIsShown) {
  EditorRun editor;
  ASSERT_EQ(editor.run({press(2, kPalette + "Steel"), line(3, "click " + EditorRun::at({8, 8})),
                        press(5, kSide + "Save"), line(7, "key tap F5")}),
            0);
  EXPECT_NE(editor.uiText(kSide + "Problems").find("no countable brick"), std::string::npos);
  EXPECT_EQ(editor.uiText(kSide + "Problems Header"), "Problems (1)");
  EXPECT_EQ(editor.editor()["_status"], "Cannot play it yet: put right the 1 problem first");
  EXPECT_FALSE(fs::exists(editor.levelsFolder())) << "nothing was saved";
  EXPECT_EQ(editor.dump()["scene"]["name"], "editor");

  EditorRun stuck;
  ASSERT_EQ(stuck.run({press(2, kPalette + "Sideways"), line(3, "click " + EditorRun::at({8, 2})),
                       press(4, kPalette + "Blue"), press(5, kPalette + "Still"),
                       line(6, "click " + EditorRun::at({8, 20})), press(8, kSide + "Save")}),
            0);
  EXPECT_EQ(stuck.editor()["_problems"][0],
            "the sliding brick at row 8, column 2 would stick on the blue brick at row 8, column 20 in its lane");
  EXPECT_EQ(stuck.editor()["_status"], "Not saved: put right the 1 problem first");
  bool marked = false;
  for (const auto& element : stuck.dump()["ui"])
    marked = marked || (element["path"] == "Editor Canvas/Field/Problem" && element["shown"] == true);
  EXPECT_TRUE(marked) << "the sliding brick is marked on the field";
}

// The keyboard alone: the focus starts on the field, Return puts the cursor
// on the grid, the arrows move it, Return draws and Backspace erases.
TEST(EditorScene, TheKeyboardDrawsThroughTheGridCursor) {
  EditorRun editor;
  ASSERT_EQ(editor.run({line(2, "key tap Down"), line(4, "key tap Return"), line(6, "key tap Right"),
                        line(8, "key tap Right"), line(10, "key tap Return"), line(12, "key tap Down"),
                        line(14, "key tap Down"), line(16, "key tap Return"), line(18, "key tap Backspace"),
                        line(20, "key tap Up"), line(22, "key tap Up"), line(24, "key tap Left"),
                        line(26, "key tap Return")}),
            0);
  EXPECT_EQ(editor.editor()["_cursorMode"], true);
  const std::string text = editor.editor()["_levelText"];
  // Two bricks drawn a cell apart along the top row: the second took the
  // first's place, as bricks never overlap.
  EXPECT_NE(text.find(R"(". . . . . . . . . . . . . G . . . . . . . . . . ."
  ])"),
            std::string::npos)
      << text;
}

// Test-play: the drawing plays in the real level, the autoplayer at the
// paddle, and the pause popup's way back returns to the drawing as it was,
// its undo history too.
TEST(EditorScene, TestPlayGoesToTheLevelAndBackToTheSameDrawing) {
  EditorRun before;
  const std::vector<std::string> drawing = {press(2, kPalette + "Red"), line(3, "click " + EditorRun::at({2, 10})),
                                            line(5, "click " + EditorRun::at({2, 14}))};
  ASSERT_EQ(before.run(drawing), 0);
  const std::string drawn = before.editor()["_levelText"];

  EditorRun played;
  std::vector<std::string> script = drawing;
  script.push_back(line(8, "key tap F5"));
  script.push_back(line(300, "dump " + played.scratch().path("playing.json")));
  script.push_back(press(400, "HUD/Canvas/Top Bar/Pause Button"));
  script.push_back(press(402, "HUD/Canvas/Pause Popup/Buttons/Back"));
  ASSERT_EQ(played.run(script, {"--autoplay"}), 0);
  std::ifstream in(played.scratch().path("playing.json"));
  const nlohmann::json playing = nlohmann::json::parse(in);
  EXPECT_EQ(playing["scene"]["name"], "level1");
  EXPECT_EQ(playing["scene"]["levelVisit"]["returnScene"], "editor");
  EXPECT_EQ(played.dump()["scene"]["name"], "editor");
  EXPECT_EQ(played.editor()["_levelText"], drawn);

  EditorRun undone;
  script.push_back(press(406, kPalette + "Undo"));
  ASSERT_EQ(undone.run(script, {"--autoplay"}), 0);
  EXPECT_NE(undone.editor()["_levelText"], drawn) << "the history came back with the drawing";
}

// Where a UI element of a run's last dump is on screen, and its centre as "X Y".
struct ShownRect {
  float x = 0, y = 0, w = 0, h = 0;
  std::string centre() const {
    return std::to_string(std::lround(x + w / 2)) + " " + std::to_string(std::lround(y + h / 2));
  }
  bool overlaps(const ShownRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

std::optional<ShownRect> shownRect(const EditorRun& run, const std::string& path) {
  for (const auto& element : run.dump()["ui"]) {
    if (element["path"] == path && element["shown"] == true && element.contains("rect")) {
      const auto& r = element["rect"];
      return ShownRect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
  }
  return std::nullopt;
}

const std::string kKeys = "Editor Canvas/Keyboard";

// On a phone the name is typed on keys on the screen: a finger on the name
// box brings them up beside the box (never over it), tapping them types,
// and Done puts them away. A mouse click on a desktop brings up none.
TEST(EditorScene, AFingerOnTheNameTypesItOnTheScreensKeys) {
  for (const std::string size : {"892x412", "412x892"}) {
    SCOPED_TRACE(size);
    EditorRun probe;
    ASSERT_EQ(probe.run({}, {"--size", size}), 0);
    const std::optional<ShownRect> name = shownRect(probe, kSide + "Name");
    ASSERT_TRUE(name);
    const auto touch = [&](int frame, const std::string& at) {
      return std::vector<std::string>{line(frame, "touch 0 down " + at), line(frame + 1, "touch 0 up " + at)};
    };
    EditorRun up;
    ASSERT_EQ(up.run(touch(2, name->centre()), {"--size", size}), 0);
    const std::optional<ShownRect> keys = shownRect(up, kKeys);
    ASSERT_TRUE(keys) << "a finger on the name brings up the keys";
    EXPECT_FALSE(keys->overlaps(*name)) << "the keys leave the name box in sight";

    std::vector<std::string> script = touch(2, name->centre());
    int frame = 5;
    for (const std::string key : {"Shift", "Key r", "Key o", "Key w", "Key w", "Delete", "Space", "Key 2", "Done"}) {
      const std::optional<ShownRect> at = shownRect(up, kKeys + "/" + key);
      ASSERT_TRUE(at) << key;
      for (const std::string& l : touch(frame, at->centre())) script.push_back(l);
      frame += 3;
    }
    EditorRun typed;
    ASSERT_EQ(typed.run(script, {"--size", size}), 0);
    EXPECT_EQ(typed.uiText(kSide + "Name/Text"), "Row 2");
    EXPECT_FALSE(shownRect(typed, kKeys)) << "Done puts the keys away";
  }

  EditorRun desktop;
  ASSERT_EQ(desktop.run({press(2, kSide + "Name"), line(4, "type \"Go\"")}), 0);
  EXPECT_EQ(desktop.uiText(kSide + "Name/Text"), "Go_");
  EXPECT_FALSE(shownRect(desktop, kKeys)) << "a desktop types on its own keyboard";
}

// The keys on the screen work without a pointer too: the focus ring keeps
// to them while they are up (arrows and Return, as a gamepad's d-pad and A
// do), and Escape (a gamepad's B) puts them away.
TEST(EditorScene, TheScreensKeysAreReachedByTheFocusRing) {
  EditorRun probe;
  ASSERT_EQ(probe.run({}), 0);
  const std::string name = shownRect(probe, kSide + "Name")->centre();
  EditorRun editor;
  ASSERT_EQ(editor.run({line(2, "touch 0 down " + name), line(3, "touch 0 up " + name), line(5, "key tap Down"),
                        line(7, "key tap Right"), line(9, "key tap Return"), line(11, "key tap Down"),
                        line(13, "key tap Return"), line(15, "key tap Escape")}),
            0);
  EXPECT_EQ(editor.uiText(kSide + "Name/Text"), "2w") << "the ring starts on the top left key, 1";
  EXPECT_FALSE(shownRect(editor, kKeys)) << "Escape puts the keys away";
  EXPECT_EQ(editor.dump()["scene"]["name"], "editor") << "and leaves the editor open";
}

// The drawing is never lost: what was not saved comes back on the next
// open, still unsaved and still meant for its own file, until a save (or
// an undo back to what was saved) lets the draft go.
TEST(EditorScene, AnUnsavedDrawingComesBackUntilItIsSaved) {
  EditorRun editor;
  const std::vector<std::string> drawing = {press(2, kPalette + "Red"), line(3, "click " + EditorRun::at({2, 10}))};
  ASSERT_EQ(editor.run(drawing), 0);
  const std::string drawn = editor.editor()["_levelText"];
  EXPECT_EQ(draftsLeft(editor).size(), 1u) << "the unsaved drawing is kept at once";

  ASSERT_EQ(editor.run({}), 0);
  EXPECT_EQ(editor.editor()["_levelText"], drawn);
  EXPECT_EQ(editor.editor()["_status"], "Your unsaved drawing is back, as you left it");
  ASSERT_EQ(editor.run({press(2, kSide + "Save")}), 0);
  EXPECT_EQ(editor.editor()["_status"], "Saved as untitled.json");
  EXPECT_TRUE(draftsLeft(editor).empty()) << "a saved level has no draft";

  // A change to a saved level comes back meant for its file; once saved,
  // the next open starts afresh, and an undo back to what was saved leaves
  // nothing to bring back.
  ASSERT_EQ(editor.run({press(2, kSide + "Open"), press(4, "Editor Canvas/Open Dialog/Panel/Slot 1"),
                        line(6, "click " + EditorRun::at({6, 4}))}),
            0);
  ASSERT_EQ(editor.run({}), 0);
  EXPECT_EQ(fs::path(editor.editor()["_file"].get<std::string>()).filename(), "untitled.json");
  ASSERT_EQ(editor.run({press(2, kSide + "Save")}), 0);
  EXPECT_EQ(editor.editor()["_status"], "Saved as untitled.json") << "not as a new untitled-2.json";
  ASSERT_EQ(editor.run({line(2, "click " + EditorRun::at({10, 4})), press(4, kPalette + "Undo")}), 0);
  EXPECT_EQ(editor.editor()["_levelText"].get<std::string>().find(" R "), std::string::npos);
  EXPECT_TRUE(draftsLeft(editor).empty());
}

// Two levels and a new one each left with a draft: opening one, from the
// command line or the Open list, brings back its own and leaves the others
// as they were; saving one, or dropping its changes, lets only its own go.
TEST(EditorScene, EachLevelKeepsItsOwnDraft) {
  EditorRun editor;
  const std::string a = editor.scratch().write("levels/a.json", fixture("drawn.json"));
  const std::string b = editor.scratch().write("levels/b.json", fixture("drawn.json"));
  const auto drawIn = [&](const std::string& file, Cell cell) {
    EXPECT_EQ(editor.run({press(2, kPalette + "Blue"), line(3, "click " + EditorRun::at(cell))}, {"--editor", file}),
              0);
    return editor.editor()["_levelText"].get<std::string>();
  };
  ASSERT_EQ(editor.run({press(2, kPalette + "Red"), line(3, "click " + EditorRun::at({5, 5}))}), 0);
  const std::string drawnNew = editor.editor()["_levelText"];
  const std::string drawnInA = drawIn(a, {14, 0});
  const std::string drawnInB = drawIn(b, {14, 24});
  ASSERT_EQ(draftsLeft(editor).size(), 3u) << "a change to b keeps a's draft and the new level's";

  ASSERT_EQ(editor.run({}, {"--editor", a}), 0);
  EXPECT_EQ(editor.editor()["_levelText"], drawnInA);
  EXPECT_EQ(editor.editor()["_status"], "Opened a.json, with your unsaved changes to it");
  ASSERT_EQ(editor.run({press(2, kSide + "Save")}, {"--editor", a}), 0);
  EXPECT_EQ(draftsLeft(editor).size(), 2u) << "saving a leaves b's draft";

  ASSERT_EQ(editor.run({press(2, kSide + "Open"), press(4, "Editor Canvas/Open Dialog/Panel/Slot 2")}, {"--editor", a}),
            0);
  EXPECT_EQ(editor.editor()["_levelText"], drawnInB);
  EXPECT_EQ(editor.editor()["_status"], "Opened b.json, with your unsaved changes to it");

  // New drops b's changes (on the second press) and finds the new level.
  ASSERT_EQ(editor.run({press(2, kSide + "New"), press(4, kSide + "New")}, {"--editor", b}), 0);
  EXPECT_EQ(editor.editor()["_levelText"], drawnNew);
  EXPECT_EQ(editor.editor()["_status"], "A new level: your unsaved one is back");
  EXPECT_EQ(draftsLeft(editor), std::vector<std::string>{"new-level.json"});
}

// The single draft earlier versions kept comes back once, moved in with
// the others.
TEST(EditorScene, TheDraftOfAnEarlierVersionComesBack) {
  EditorRun editor;
  EditorDraft old;
  old.level.name = "Half done";
  old.level.bricks[{3, 3}] = {BrickKind::Red, Motion::Still, 0, Pickup::None};
  editor.scratch().write("editor-draft.json", draftText(old));
  ASSERT_EQ(editor.run({}), 0);
  EXPECT_EQ(editor.editor()["_status"], "Your unsaved drawing is back, as you left it");
  EXPECT_EQ(editor.uiText(kSide + "Name/Text"), "Half done");
  EXPECT_FALSE(fs::exists(editor.scratch().path("editor-draft.json")));
  EXPECT_EQ(draftsLeft(editor), std::vector<std::string>{"new-level.json"});
}

// A draft that is not one (a half-written file, a hand edit) is said and
// set aside, whole, and the editor starts afresh.
TEST(EditorScene, ABrokenDraftIsSetAsideAndSaidSo) {
  EditorRun editor;
  editor.scratch().write("editor-draft.json", "{\"editorDraft\": 1, \"file\": 3");
  ASSERT_EQ(editor.run({}), 0);
  const std::string status = editor.editor()["_status"];
  EXPECT_EQ(status.rfind("The unsaved drawing could not be read and was set aside: editor-draft.json: ", 0), 0u)
      << status;
  EXPECT_TRUE(fs::exists(editor.scratch().path("editor-draft.json.broken")));
  EXPECT_FALSE(fs::exists(editor.scratch().path("editor-draft.json")));
}

// Each run test-plays from a folder of its own, gone when the run ends: two
// runs on one store never play each other's drawing, and without a store
// nothing is written beside the player's levels.
TEST(EditorScene, EachRunTestPlaysFromAFolderOfItsOwn) {
  for (const bool store : {true, false}) {
    SCOPED_TRACE(store ? "with a store" : "without a store");
    EditorRun editor;
    if (!store) editor.withoutStore();
    std::vector<fs::path> folders;
    for (int run = 0; run < 2; ++run) {
      const std::string playing = editor.scratch().path("playing.json");
      ASSERT_EQ(editor.run({press(2, kPalette + "Red"), line(3, "click " + EditorRun::at({2, 10})),
                            line(5, "key tap F5"), line(30, "dump " + playing)}),
                0);
      std::ifstream in(playing);
      const nlohmann::json state = nlohmann::json::parse(in);
      const fs::path file = state["scene"]["levelVisit"]["levelFile"].get<std::string>();
      EXPECT_EQ(file.parent_path().parent_path(), store ? editor.scratch().dir() : fs::temp_directory_path());
      EXPECT_FALSE(fs::exists(file.parent_path())) << "the run's folder goes with it";
      folders.push_back(file.parent_path());
    }
    EXPECT_NE(folders[0], folders[1]);
  }
}

// On every shape of screen the whole field is shown, as large as the panels
// beside or under it leave room for.
class EditorOnScreens : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EditorOnScreens, TheFieldFitsTheScreenBesideThePanels) {
  const auto [width, height] = GetParam();
  EditorRun editor;
  ASSERT_EQ(editor.run({}, {"--size", std::to_string(width) + "x" + std::to_string(height)}), 0);
  const nlohmann::json e = editor.editor();
  const float ppu = e["_pixelsPerUnit"], x = e["_fieldOrigin"][0], y = e["_fieldOrigin"][1];
  const float halfWidth = 17.4f * ppu, halfHeight = 10.f * ppu;
  EXPECT_GE(x - halfWidth, 0);
  EXPECT_LE(x + halfWidth, static_cast<float>(width));
  EXPECT_GE(y - halfHeight, 0);
  EXPECT_LE(y + halfHeight, static_cast<float>(height));
  // The panels take the sides of a wide screen and the bottom of an upright
  // one; the field still spans more than half the screen one way.
  EXPECT_GT(std::max(2 * halfWidth / static_cast<float>(width), 2 * halfHeight / static_cast<float>(height)), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorOnScreens,
                         ::testing::Values(std::pair{1280, 720}, std::pair{892, 412}, std::pair{412, 892},
                                           std::pair{2560, 1440}, std::pair{800, 600}),
                         [](const auto& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

// --editor FILE opens the file, or names the file a new level is saved as.
TEST(EditorScene, TheCommandLineFileIsOpenedOrSavedTo) {
  EditorRun editor;
  const std::string mine = editor.scratch().write("mine.json", fixture("drawn.json"));
  ASSERT_EQ(editor.run({}, {"--editor", mine}), 0);
  EXPECT_EQ(editor.editor()["_levelText"], fixture("drawn.json"));

  EditorRun fresh;
  const std::string wanted = fresh.scratch().path("new/level.json");
  ASSERT_EQ(
      fresh.run({press(2, kPalette + "Blue"), line(3, "click " + EditorRun::at({0, 0})), press(5, kSide + "Save")},
                {"--editor", wanted}),
      0);
  EXPECT_TRUE(fs::exists(wanted)) << fresh.editor()["_status"];
}

}  // namespace
}  // namespace bb::test
