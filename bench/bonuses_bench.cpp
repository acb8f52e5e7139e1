// One headless frame of a level with every pool at work: all 63 pooled
// effects playing, all 70 digits floating and all 15 balls in play. Level 1's
// scene from the game's content, its bricks taken away but one that no ball
// can touch, so that nothing asks for an effect the pool would have to grow
// by; the balls fly straight up through the empty field and are put back
// below before they reach the top. What keeps the pools busy runs outside the
// measured time. Reports the median frame besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bonuses/BonusClasses.h"
#include "bonuses/FloatingNumber.h"
#include "flow/FlowClasses.h"
#include "levels/BrickLevels.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputFrame.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "play/Ball.h"
#include "play/Brick.h"
#include "play/PlayClasses.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kBalls = 15;
constexpr float kBallsTurnBackAt = 6;
constexpr float kBallsStartAt = -6;

bool playing(GameObject& effect) {
  for (ParticleSystem* p : effect.getComponentsInChildren<ParticleSystem>()) {
    if (p->isPlaying()) return true;
  }
  return false;
}

struct BusyLevel {
  ContentLibrary content{std::string(BB_BINARY_DIR) + "/content"};
  ContentScenes scenes{content};
  SettingsStore store;
  // The engine goes first: its scene's sources let go of the device.
  std::unique_ptr<RecordingAudioDevice> audio;
  std::unique_ptr<Engine> engine;
  Player* player = nullptr;
  std::vector<Ball*> balls;
  size_t effectsAtStart = 0;

  BusyLevel() {
    registerPlayClasses();
    registerBrickLevels();
    registerFlowClasses();
    registerBonusClasses();
    for (const std::string& p : content.load()) logProblem(p);
    engine = std::make_unique<Engine>(scenes, content.assets(), store, 1);
    audio = std::make_unique<RecordingAudioDevice>(engine->services().time);
    engine->setAudioDevice(*audio);
    engine->setRecordWaits(true);
    engine->start(scenes.buildIndexOf("level1"));
    Scene& scene = *engine->scene();
    // One brick stays, out of reach, so that the level is never complete.
    bool kept = false;
    for (std::string_view tag : kCountableBrickTags) {
      for (GameObject* brick : scene.findAllWithTag(tag)) {
        if (!kept) {
          brick->getComponent<Collider2D>()->setEnabled(false);
          kept = true;
        } else {
          brick->setActive(false);
        }
      }
    }
    engine->frame({}, kDt);
    player = scene.findWithTag(kPlayerTag)->getComponent<Player>();
    for (int i = 0; i < 200; ++i) engine->frame({}, kDt);  // past the countdown
    // The countdown's ball bounces off the paddle and the walls: it waits
    // with the others, and all fifteen start together.
    for (GameObject* object : scene.findAllWithTag(kBallTag)) object->getComponent<Ball>()->dockBall();
    for (int i = 0; i < kBalls; ++i) player->spawnBall(-14.f + 2.f * static_cast<float>(i));
    for (GameObject* object : scene.findAllWithTag(kBallTag)) {
      if (Ball* ball = object->getComponent<Ball>(); ball->isActive) balls.push_back(ball);
    }
    effectsAtStart = player->particlePool.size();
  }

  void keepBusy() {
    for (Ball* ball : balls) {
      const Vec3 p = ball->transform().position();
      if (p.y > kBallsTurnBackAt) ball->transform().setPosition({p.x, kBallsStartAt, 0});
    }
    for (size_t i = 0; i < player->particlePool.size(); ++i) {
      GameObject& effect = *player->particlePool[i];
      if (playing(effect)) continue;
      effect.transform().setPosition({-15.f + static_cast<float>(i % 13) * 2.5f, -4.f + static_cast<float>(i / 13), 0});
      for (ParticleSystem* p : effect.getComponentsInChildren<ParticleSystem>()) p->play();
    }
    for (size_t i = 0; i < player->graphicsPool.size(); ++i) {
      FloatingNumber* digit = player->graphicsPool[i]->getComponent<FloatingNumber>();
      if (digit->isFree()) digit->reset({-15.f + static_cast<float>(i % 14) * 2.3f, static_cast<float>(i / 14), 0});
    }
    audio->clearEvents();
  }
};

void BM_BusyPoolsFrame(benchmark::State& state) {
  BusyLevel level;
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    level.keepBusy();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    level.engine->frame({}, kDt);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) state.counters["median_us"] = micros[micros.size() / 2];
  // What the last measured frame had to do.
  int effectsPlaying = 0, digitsFloating = 0;
  for (GameObject* effect : level.player->particlePool) effectsPlaying += playing(*effect) ? 1 : 0;
  for (GameObject* digit : level.player->graphicsPool)
    digitsFloating += digit->getComponent<FloatingNumber>()->isFree() ? 0 : 1;
  state.counters["effects_playing"] = effectsPlaying;
  state.counters["digits_floating"] = digitsFloating;
  state.counters["balls"] = level.player->getNumberOfBalls();
  if (level.player->particlePool.size() != level.effectsAtStart) state.SkipWithError("the effect pool grew");
}
BENCHMARK(BM_BusyPoolsFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
}  // namespace bb
