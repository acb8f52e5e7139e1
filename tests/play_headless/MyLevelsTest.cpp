// "My levels" in the level selection, run as a player would, headless from
// the title: the files of the player's folder (levels/ beside the --store
// file), each
// with its name and hi-score or what is wrong with it, played through the
// real level scaffold and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "platform/store/SettingsStore.h"
#include "support/DumpedUi.h"
#include "support/ScratchFolder.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(BB_BINARY_DIR) + "/content";
const std::string kRows = "MenuCanvas/MyLevels/View/Rows/Row";
constexpr const char* kMyLevels = "MenuCanvas/MyLevels/View/";
// Where the rows sit on a 1280x720 screen: one under the other, 70 apart.
constexpr int kRowX = 640;
constexpr int kFirstRowY = 152;
constexpr int kRowStep = 70;

struct MyLevels : ::testing::Test {
  ScratchFolder scratch{"my-levels"};
  const fs::path& dir = scratch.dir();
  const fs::path folder = dir / "levels";
  const std::string store = (dir / "progress.db").string();

  MyLevels() { fs::create_directory(folder); }

  void level(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }
  static std::string grid(const std::string& rows) { return R"({"grid": [")" + rows + R"("]})"; }

  // The menu from the title to My levels (pressed at frame 70), then
  // `script` with its own frame numbers; the state when it quits. The run
  // keeps the test's store, and so its levels folder, unless told otherwise.
  nlohmann::json run(const std::vector<std::string>& script, std::vector<std::string> extra = {},
                     bool withStore = true) const {
    std::ofstream input(dir / "input.txt");
    input << "30 press \"MenuCanvas/MainButtons/View/Play\"\n"
          << "70 press \"MenuCanvas/LevelSelector/View/Content/View/MyLevels\"\n";
    for (const std::string& line : script) input << line << "\n";
    input.close();
    const std::string dump = (dir / "state.json").string();
    std::vector<std::string> args{"--content", kContent, "--headless", "--scene", "menu"};
    if (withStore) args.insert(args.end(), {"--store", store});
    args.insert(args.end(), {"--input", (dir / "input.txt").string(), "--dump", dump});
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(gameMain(args), 0);
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  }
  // A shown row: "name | detail", with " (broken)" when it cannot be pressed.
  static std::vector<std::string> rows(const nlohmann::json& state) {
    std::vector<std::string> shown;
    for (int row = 1; row <= 5; ++row) {
      const std::string path = kRows + std::to_string(row);
      const nlohmann::json button = uiElement(state, path);
      if (!button["shown"].get<bool>()) continue;
      std::string line = uiElement(state, path + "/Name")["text"].get<std::string>() + " | " +
                         uiElement(state, path + "/Detail")["text"].get<std::string>();
      if (!button["interactable"].get<bool>()) line += " (broken)";
      shown.push_back(line);
    }
    return shown;
  }
  static std::string text(const nlohmann::json& state, const std::string& path) {
    return uiElement(state, path)["text"];
  }
  static const nlohmann::json& menu(const nlohmann::json& state) {
    for (const auto& object : state["objects"]) {
      if (object.contains("behaviours") && object["behaviours"].contains("MainMenu46"))
        return object["behaviours"]["MainMenu46"];
    }
    throw std::runtime_error("no menu in the dump");
  }
  static std::string rowAt(int row) {
    return std::to_string(kRowX) + " " + std::to_string(kFirstRowY + (row - 1) * kRowStep);
  }
};

// Every *.json file of the folder, in name order: a broken one says why
// and leaves the others be; what is not a level file is not listed.
TEST_F(MyLevels, ListsEveryLevelFileWithItsNameAndHiScoreOrWhatIsWrong) {
  level("castle.json", R"({"name": "Castle of the night", "grid": ["G G G"]})");
  level("broken.json", grid("G Q"));
  level("garbled.json", "not a level");
  level("Plain.json", grid("Y"));  // upper and lower case sort alike
  std::ofstream(folder / "huge.json") << std::string(2 << 20, ' ');
  level("notes.txt", grid("G"));
  fs::create_directory(folder / "folder.json");
  {
    SettingsStore progress(store);
    progress.setInt("file:castle.json:hiscore", 4321);
    progress.setInt("file:castle.json:silvermedal", 0x53494C56);
    ASSERT_TRUE(progress.save());
  }
  const nlohmann::json state = run({"120 quit"});
  const std::vector<std::string> expected = {
      "broken | Broken: /grid/0: unknown brick code \"Q\" at row 0, column 1 (broken)",
      "Castle of the night | Hi-score: 4321",
      "garbled | Broken: line 1, column 2: syntax error while parsing value - invalid literal; last read: 'no' "
      "(broken)",
      "huge | Broken: too big for a level (2048 KB) (broken)",
      "Plain | Hi-score: N/A",
  };
  EXPECT_EQ(rows(state), expected);
  EXPECT_EQ(uiElement(state, kRows + "2/Stars")["sprite"], "ui/stars2");
  EXPECT_EQ(text(state, std::string(kMyLevels) + "Hint"), "");
  EXPECT_FALSE(uiElement(state, std::string(kMyLevels) + "NextPage")["shown"].get<bool>()) << "one page, no arrows";
}

// No levels yet, or a run without a folder of the player's (no store): a
// hint, no rows, and the editor a button away.
TEST_F(MyLevels, WithoutLevelsTheHintSaysWhereTheyComeFrom) {
  level("notes.txt", grid("G"));
  for (const bool withStore : {true, false}) {
    const nlohmann::json state = run({"120 quit"}, {}, withStore);
    EXPECT_TRUE(rows(state).empty());
    EXPECT_NE(text(state, std::string(kMyLevels) + "Hint").find("Make one in the Editor"), std::string::npos);
  }
  EXPECT_EQ(run({"110 press \"" + std::string(kMyLevels) + "Editor\"", "170 quit"})["scene"]["name"], "editor");
}

// The keyboard's ring moves to the second row and Return plays it; the
// autoplayer clears it and the level's way back leads to My levels with the
// new hi-score on the row and the ring, at the next key, on that row again.
// Only the file's keys were written.
TEST_F(MyLevels, ALevelPlaysAndComesBackToItsRowWithItsHiScore) {
  level("a.json", grid("G"));
  level("b.json", grid("G G"));
  const std::string back = (dir / "back.json").string();
  const nlohmann::json again = run({"110 key tap Tab", "112 key tap Down", "114 key tap Return",
                                    "800 press \"HUD/Canvas/Level Complete/Buttons/Level Select\"", "860 dump " + back,
                                    "870 key tap Down", "872 key tap Return", "880 quit"},
                                   {"--autoplay"});
  std::ifstream in(back);
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["scene"]["name"], "menu");
  EXPECT_EQ(state["scene"]["returnedFrom"]["levelFile"], fs::absolute(folder / "b.json").string());
  EXPECT_EQ(menu(state)["_currentScreen"], "MyLevels");
  const int best = state["store"]["file:b.json:hiscore"];
  EXPECT_GT(best, 0);
  EXPECT_EQ(rows(state), (std::vector<std::string>{"a | Hi-score: N/A", "b | Hi-score: " + std::to_string(best)}));
  for (const auto& [key, value] : state["store"].items()) {
    if (key.rfind("level", 0) == 0) {
      EXPECT_EQ(key, "level1") << "only the menu's own unlock of level 1";
    }
  }
  EXPECT_EQ(again["scene"]["levelVisit"]["levelFile"], fs::absolute(folder / "b.json").string());
}

// Seven files make two pages: a swipe, the arrows and the pad turn them; a
// click, a tap or the pad's A plays a row; Escape goes back to the pages of
// the shipped levels.
TEST_F(MyLevels, PagesAndRowsAnswerEveryDevice) {
  for (char c = 'a'; c <= 'g'; ++c) level(std::string(1, c) + ".json", grid("G"));
  const nlohmann::json swiped =
      run({"110 touch 0 down 900 300", "112 touch 0 move 700 300", "114 touch 0 up 700 300", "150 quit"});
  EXPECT_EQ(rows(swiped), (std::vector<std::string>{"f | Hi-score: N/A", "g | Hi-score: N/A"}));
  EXPECT_EQ(text(swiped, std::string(kMyLevels) + "Page"), "2 / 2");
  EXPECT_FALSE(uiElement(swiped, std::string(kMyLevels) + "NextPage")["interactable"].get<bool>());

  struct Way {
    std::vector<std::string> script;
    std::string played;
  };
  const Way ways[] = {
      {{"110 click " + rowAt(2)}, "b.json"},
      {{"110 touch 0 down " + rowAt(3), "111 touch 0 up " + rowAt(3)}, "c.json"},
      {{"110 press \"MenuCanvas/MyLevels/View/NextPage\"", "150 key tap PadDown", "152 key tap PadA"}, "f.json"},
  };
  for (const Way& way : ways) {
    std::vector<std::string> script = way.script;
    script.push_back("200 quit");
    const nlohmann::json state = run(script);
    EXPECT_EQ(fs::path(state["scene"]["levelVisit"]["levelFile"].get<std::string>()).filename(), way.played);
  }

  const nlohmann::json back = run({"110 key tap Escape", "150 quit"});
  EXPECT_EQ(menu(back)["_currentScreen"], "LevelSelect");
  EXPECT_TRUE(uiElement(back, "MenuCanvas/LevelSelector/View/Content/View/MyLevels")["shown"].get<bool>());
}

// A file that reads well but cannot be built into a level (a limit the
// game cannot take) is found out when played: the game comes straight back
// and the row says why.
TEST_F(MyLevels, AFileThatCannotBePlayedComesBackBroken) {
  level("late.json", R"({"grid": ["G"], "overrides": [{"object": "HUD", "component": "GameHUD",
                        "fields": {"powerupsHardLimit": 2147483647}}]})");
  level("ok.json", grid("G"));
  const nlohmann::json state = run({"110 press \"" + kRows + "1\"", "170 quit"});
  EXPECT_EQ(state["scene"]["name"], "menu");
  EXPECT_EQ(rows(state),
            (std::vector<std::string>{
                "late | Broken: /overrides/0/fields/powerupsHardLimit: expected a whole number from 0 to 1000, got "
                "2147483647 (broken)",
                "ok | Hi-score: N/A"}));
}

}  // namespace
}  // namespace bb::test
