// One headless frame of a level in full swing: the level scaffold from the
// game's content, 200 bricks and all 15 balls in play, steered by the
// autoplayer (outside the measured time). Reports the median frame besides
// the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "bonuses/BonusClasses.h"
#include "flow/FlowClasses.h"
#include "levels/BrickLevels.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputFrame.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "play/PlayClasses.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kBalls = 15;
// Below this many standing bricks the field is laid out afresh, so that
// every measured frame has about as much to do.
constexpr int kRefillBelow = 170;
constexpr const char* kBrickTemplates[] = {"red brick",    "yellow brick", "green brick", "blue brick",
                                           "purple brick", "white brick",  "black brick"};

struct Level {
  ContentLibrary content{std::string(BB_BINARY_DIR) + "/content"};
  ContentScenes scenes{content};
  SettingsStore store;
  // The engine goes first: its scene's sources let go of the device.
  std::unique_ptr<RecordingAudioDevice> audio;
  std::unique_ptr<Engine> engine;
  Autoplayer autoplayer{7};
  Player* player = nullptr;

  Level() {
    registerPlayClasses();
    registerBrickLevels();
    registerFlowClasses();
    registerBonusClasses();
    for (const std::string& p : content.load()) logProblem(p);
    open();
  }

  // Level 1's scaffold with its own bricks replaced by a denser field of
  // 200 smaller ones, then played until every ball is in play.
  void open() {
    engine.reset();
    engine = std::make_unique<Engine>(scenes, content.assets(), store, 1);
    audio = std::make_unique<RecordingAudioDevice>(engine->services().time);
    engine->setAudioDevice(*audio);
    engine->setRecordWaits(true);
    engine->start(scenes.buildIndexOf("level1"));
    Scene& scene = *engine->scene();
    for (std::string_view tag : kCountableBrickTags) {
      for (GameObject* brick : scene.findAllWithTag(tag)) brick->setActive(false);
    }
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const float x = (static_cast<float>(column) - (kColumns - 1) / 2.f) * 1.6f;
        const float y = 8.f - 0.7f * static_cast<float>(row);
        const bool steel = (row * kColumns + column) % 9 == 4;
        const char* name = steel ? "grey brick" : kBrickTemplates[(row + column) % 7];
        if (GameObject* brick = scene.instantiate(name, {x, y, 0})) brick->transform().setLocalScale({0.65f, 0.68f, 1});
      }
    }
    engine->frame({}, kDt);
    player = scene.findWithTag(kPlayerTag)->getComponent<Player>();
    for (int i = 0; i < 200; ++i) step();
  }

  int standingBricks() const {
    int n = 0;
    for (std::string_view tag : kCountableBrickTags) n += static_cast<int>(engine->scene()->findAllWithTag(tag).size());
    return n;
  }

  void step() {
    autoplayer.steer(*engine, kDt);
    engine->frame({}, kDt);
  }

  // Outside the measured time: all balls back in play, a fresh field when
  // too many bricks are gone, and no recorded sounds piling up.
  void keepBusy() {
    if (standingBricks() < kRefillBelow || player->anyPauseFlag()) open();
    while (player->getNumberOfBalls() < kBalls) player->spawnBall(player->transform().position().x);
    audio->clearEvents();
  }
};

void BM_LevelFrame(benchmark::State& state) {
  Level level;
  std::vector<double> micros;
  for (auto _ : state) {
    // The autoplayer stands for the player: its steering is not the game's.
    state.PauseTiming();
    level.keepBusy();
    level.autoplayer.steer(*level.engine, kDt);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    level.engine->frame({}, kDt);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["bricks"] = level.standingBricks();
  state.counters["balls"] = level.player->getNumberOfBalls();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace bb
