// The engine on its own: the sandbox scene runs headless with only the
// engine's libraries linked (CMake refuses this suite any game library), so
// a second game could be built on src/platform as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Tags.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/HeadlessDriver.h"
#include "platform/runtime/InputScript.h"
#include "platform/runtime/Options.h"
#include "platform/runtime/SandboxKicker.h"
#include "platform/store/SettingsStore.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

TEST(Sandbox, RunsWithTheEngineAlone) {
  registerRuntimeClasses();
  registerTags({"Ball"});
  const fs::path dir = fs::temp_directory_path() / ("bb-sandbox-" + std::to_string(::getpid()));
  fs::create_directories(dir);

  // The engine's own command line: no game options added.
  Options options;
  ASSERT_EQ(parseCommandLine({"--headless", "--frames", "60", "--scene", "sandbox", "--dump",
                              (dir / "state.json").string(), "--screenshot", (dir / "shot.png").string()},
                             options),
            "");
  std::string error;
  const auto script = InputScript::parse("10 press \"Canvas/Kick Button\"\n", "kick.txt", options.dt, error);
  ASSERT_TRUE(script) << error;

  ContentLibrary content(std::string(BB_BINARY_DIR) + "/content");
  ASSERT_TRUE(content.load().empty());
  ContentScenes scenes(content);
  SettingsStore store;
  Engine engine(scenes, content.assets(), store, options.seed);
  RecordingAudioDevice audio(engine.services().time);
  engine.setAudioDevice(audio);
  ASSERT_TRUE(engine.start(scenes.buildIndexOf(*options.scene)));
  EXPECT_EQ(runHeadless(engine, audio, options, &*script, nullptr), 0);
  engine.shutdown();

  std::ifstream in(dir / "state.json");
  const auto state = nlohmann::json::parse(in);
  EXPECT_EQ(state["frame"], 60);
  int kicks = -1;
  for (const auto& object : state["objects"]) {
    if (object["name"] == "Kicker") kicks = object["behaviours"]["SandboxKicker"]["kicks"];
  }
  EXPECT_EQ(kicks, 1);
  EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bb::test
