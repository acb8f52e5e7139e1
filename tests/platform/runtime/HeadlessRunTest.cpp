#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/GameMain.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

struct HeadlessRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("bb-headless-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--content", std::string(BB_BINARY_DIR) + "/content"});
    return gameMain(args);
  }
  static nlohmann::json readJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }
};

TEST_F(HeadlessRun, SandboxRunsAndItsScreenshotShowsTheScene) {
  const std::string shot = path("sandbox.png"), dump = path("sandbox.json"), script = path("kick.txt");
  std::ofstream(script) << "10 press \"Canvas/Kick Button\"\n";
  ASSERT_EQ(run({"--headless", "--scene", "sandbox", "--frames", "60", "--input", script, "--screenshot", shot,
                 "--dump", dump}),
            0);

  const auto state = readJson(dump);
  EXPECT_EQ(state["frame"], 60);
  EXPECT_EQ(state["scene"]["name"], "sandbox");
  bool kicked = false;
  for (const auto& object : state["objects"]) {
    if (object["name"] == "Kicker") kicked = object["behaviours"]["SandboxKicker"]["kicks"] == 1;
  }
  EXPECT_TRUE(kicked);

  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 1280);
  EXPECT_EQ(rgba->h, 720);
  // Not one flat colour: many distinct pixels across the frame.
  const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
  std::set<uint32_t> seen;
  for (int i = 0; i < rgba->w * rgba->h; i += 97) seen.insert(pixels[i]);
  EXPECT_GT(seen.size(), 200u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

TEST_F(HeadlessRun, BadCommandLinesAndContentGiveTheirExitCodes) {
  EXPECT_EQ(gameMain({"--level", "0"}), 2);
  EXPECT_EQ(run({"--headless", "--scene", "nowhere", "--frames", "1"}), 2);
  EXPECT_EQ(gameMain({"--content", path("missing"), "--headless", "--frames", "1"}), 2);
  fs::create_directories(dir / "broken");
  std::ofstream(dir / "broken" / "build.json") << "{ \"scenes\": [ { \"name\": \"a\" ";
  EXPECT_EQ(gameMain({"--content", (dir / "broken").string(), "--check-content"}), 1);
}

TEST_F(HeadlessRun, PrintStoreShowsWhatWasSaved) {
  const std::string store = path("progress.db");
  const std::string script = path("quit.txt");
  std::ofstream(script) << "3 quit\n";
  ASSERT_EQ(run({"--headless", "--scene", "sandbox", "--store", store, "--input", script}), 0);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--store", store, "--print-store"}), 0);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NO_THROW(nlohmann::json::parse(printed));
}

}  // namespace
}  // namespace bb::test
