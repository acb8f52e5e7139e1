#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace bb::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(BB_BINARY_DIR) + "/brickbreaker";
const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

struct Replay : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("bb-replay-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  // A data folder of its own (the editor keeps its unsaved drawing beside
  // the store): a replay starts from a fresh one, as the recording did.
  std::string freshStore(const std::string& name) const {
    fs::create_directories(dir / name);
    return (dir / name / "progress.db").string();
  }

  // The built program with an offscreen window (no --headless) or headless.
  int run(const std::string& args) const {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + kProgram + "' --content '" +
                                kContent + "' " + args + " >'" + file("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string text(const std::string& name) const {
    std::ifstream in(file(name));
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // What a replay must reproduce: every object's place and fields, the store.
  nlohmann::json game(const std::string& name) const {
    const nlohmann::json state = nlohmann::json::parse(text(name));
    return {{"objects", state["objects"]}, {"store", state["store"]}, {"scene", state["scene"]}};
  }
  // The command line a recording's header gives for its replay (empty: none).
  static std::string replayLine(const std::string& recording) {
    std::smatch replay;
    if (!std::regex_search(recording, replay, std::regex("# replay: brickbreaker (.*) --input THIS_FILE"))) return {};
    return replay[1].str();
  }
  // The recording `name` replayed headless from a fresh store, its state in `dump`.
  int replay(const std::string& name, const std::string& dump) const {
    return run(replayLine(text(name)) + " --store '" + file(dump + ".db") + "' --input '" + file(name) + "' --dump '" +
               file(dump) + "'");
  }
  void expectSameGame(const std::string& played, const std::string& replayed) const {
    const nlohmann::json a = game(played), b = game(replayed);
    EXPECT_EQ(a["store"], b["store"]);
    ASSERT_EQ(a["objects"].size(), b["objects"].size());
    for (size_t i = 0; i < a["objects"].size(); ++i) {
      ASSERT_EQ(a["objects"][i], b["objects"][i]) << "object " << a["objects"][i]["path"];
    }
  }
};

TEST_F(Replay, AWindowRunRecordedPlaysTheSameGameHeadless) {
  // Keys steer, the mouse steers and pauses, a finger brings up the arrows
  // and holds the paddle, Escape pauses and a click resumes.
  std::ofstream(file("play.txt")) << "200 key down Right\n240 key up Right\n"
                                  << "260 mouse move 300 500\n300 mouse move 900 500\n"
                                  << "330 key tap Escape\n360 press \"HUD/Canvas/Pause Popup/Buttons/Play\"\n"
                                  << "380 touch 3 down 1000 600\n420 touch 3 move 200 600\n440 touch 3 up 200 600\n";
  ASSERT_EQ(run("--level 1 --seed 77 --store '" + file("window.db") + "' --input '" + file("play.txt") +
                "' --record '" + file("recording.txt") + "' --dump '" + file("window.json") + "' --frames 500"),
            0)
      << text("out.txt");

  // The header names the command line that replays it.
  const std::string line = replayLine(text("recording.txt"));
  ASSERT_FALSE(line.empty()) << text("recording.txt").substr(0, 400);
  EXPECT_NE(line.find("--seed 77"), std::string::npos);
  ASSERT_EQ(replay("recording.txt", "replay.json"), 0) << text("out.txt");
  expectSameGame("window.json", "replay.json");
}

// A window that draws at another size than it opened at (here full screen,
// at the offscreen display's 1024x768; on a high-DPI screen, at more pixels
// than points) says so at the start of its recording, so that the replay
// lays the game out as the window did.
TEST_F(Replay, AWindowDrawingAtAnotherSizeThanItOpenedAtIsReplayedAtTheSizeDrawn) {
  std::ofstream(file("finger.txt")) << "200 touch 3 down 1000 600\n240 touch 3 move 200 600\n260 touch 3 up 200 600\n";
  ASSERT_EQ(
      run("--level 1 --seed 5 --fullscreen --window 1280x720 --store '" + file("full.db") + "' --input '" +
          file("finger.txt") + "' --record '" + file("full.txt") + "' --dump '" + file("full.json") + "' --frames 300"),
      0)
      << text("out.txt");
  EXPECT_NE(text("full.txt").find("\n0 resize 1024 768\n"), std::string::npos) << text("full.txt").substr(0, 400);
  ASSERT_EQ(replay("full.txt", "full-replay.json"), 0) << text("out.txt");
  expectSameGame("full.json", "full-replay.json");
}

// Text typed into the editor is part of the recording: the replay types it.
TEST_F(Replay, TextTypedIntoTheEditorIsRecordedAndTypedAgain) {
  std::ofstream(file("type.txt")) << "2 press \"Editor Canvas/Side Panel/Name\"\n4 type \"Go \\o/!\"\n"
                                  << "6 key tap Return\n";
  ASSERT_EQ(run("--editor --store '" + file("editor.db") + "' --input '" + file("type.txt") + "' --record '" +
                file("typed.txt") + "' --dump '" + file("typed.json") + "' --frames 10"),
            0)
      << text("out.txt");
  const std::string recording = text("typed.txt");
  EXPECT_NE(recording.find("4 type \"Go \\o/!\""), std::string::npos) << recording;
  std::smatch replay;
  ASSERT_TRUE(std::regex_search(recording, replay, std::regex("# replay: brickbreaker (.*) --input THIS_FILE")));
  EXPECT_NE(replay[1].str().find("--editor"), std::string::npos) << replay[1].str();
  ASSERT_EQ(run(replay[1].str() + " --store '" + freshStore("replayed") + "' --input '" + file("typed.txt") +
                "' --dump '" + file("replayed.json") + "'"),
            0)
      << text("out.txt");
  const auto levelText = [this](const std::string& name) {
    const nlohmann::json state = nlohmann::json::parse(text(name));
    for (const auto& object : state["objects"]) {
      if (object["name"] == "Level Editor") return object["behaviours"]["LevelEditor"]["_levelText"].get<std::string>();
    }
    return std::string();
  };
  EXPECT_NE(levelText("typed.json").find(R"("name": "Go \\o/!")"), std::string::npos) << levelText("typed.json");
  EXPECT_EQ(levelText("replayed.json"), levelText("typed.json"));
}

// The right button is recorded as such: the replay erases what the window
// run erased with it, and a left click stays a plain click.
TEST_F(Replay, TheRightButtonIsRecordedAndPressedAgain) {
  std::ofstream(file("erase.txt")) << "2 click 400 300\n4 click 500 300\n6 click right 400 300\n";
  ASSERT_EQ(run("--editor --store '" + file("erase.db") + "' --input '" + file("erase.txt") + "' --record '" +
                file("erased.txt") + "' --dump '" + file("erased.json") + "' --frames 10"),
            0)
      << text("out.txt");
  const std::string recording = text("erased.txt");
  EXPECT_NE(recording.find("6 mouse right down 400 300"), std::string::npos) << recording;
  EXPECT_NE(recording.find("7 mouse right up 400 300"), std::string::npos) << recording;
  EXPECT_NE(recording.find("2 mouse down 400 300"), std::string::npos) << recording;
  std::smatch replay;
  ASSERT_TRUE(std::regex_search(recording, replay, std::regex("# replay: brickbreaker (.*) --input THIS_FILE")));
  ASSERT_EQ(run(replay[1].str() + " --store '" + freshStore("again") + "' --input '" + file("erased.txt") +
                "' --dump '" + file("again.json") + "'"),
            0)
      << text("out.txt");
  EXPECT_EQ(game("again.json")["objects"], game("erased.json")["objects"]);
}

TEST_F(Replay, WindowRunsDrawAFreshSeedUnlessGivenOne) {
  // Pickups go to bricks by the gameplay stream: two window runs without a
  // seed put them on different bricks (the same seed would put them on the
  // same ones). Bricks draw for a pickup every other frame and few win each
  // draw, so the runs last long enough for both to have some: after three
  // frames a few runs in a hundred had none in either, and matched.
  auto pickups = [&](const std::string& name) {
    EXPECT_EQ(run("--level 5 --frames 60 --store '" + file(name + ".db") + "' --dump '" + file(name + ".json") + "'"),
              0)
        << text("out.txt");
    std::string carried;
    const nlohmann::json state = nlohmann::json::parse(text(name + ".json"));
    for (const auto& object : state["objects"]) {
      if (!object.contains("behaviours") || !object["behaviours"].contains("Brick")) continue;
      carried += object["behaviours"]["Brick"].dump();
    }
    return carried;
  };
  EXPECT_NE(pickups("first"), pickups("second"));
}

}  // namespace
}  // namespace bb::test
