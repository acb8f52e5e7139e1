// Level 1 played by the autoplayer as `brickbreaker --headless --level 1
// --autoplay --frames 20000` plays it (over five minutes of game time),
// watching the in-play count every frame. Slow: registered under the "slow"
// label in tests/CMakeLists.txt and disabled in the quick suite.
#include <algorithm>
#include <set>
#include <string>

#include "autoplay/Autoplayer.h"
#include "bonuses/BonusFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/InputFrame.h"
#include "platform/physics/Collider2D.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"

namespace bb::test {
namespace {

constexpr int kFrames = 20000;

struct Watched {
  int framesRun = 0;
  int mostOut = 0;
  int handOuts = 0;  // rises of the count
  int blasts = 0;    // real bombs going off
  int lightsOuts = 0;
  int firstDrift = -1;  // the first frame whose count was not what was out
  int countAtDrift = 0;
  int outAtDrift = 0;
  int finalCount = 0;
  int finalOut = 0;
};

// What is really in play, seen from the bricks and the pickups themselves:
// pickups that standing bricks carry, pickups falling (or frozen in mid-air)
// and bombs whose blast is going on. A bomb that has gone off and left its
// brick is not in play, whether or not it has been parked.
int reallyOut(const Scene& scene) {
  std::set<const Behaviour*> out;
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    if (Brick* brick = object->getComponent<Brick>()) {
      if (brick->explodes) out.insert(field<Bomb*>(*brick, "_bomb"));
      if (brick->hasBallBonus) out.insert(field<BallBonus*>(*brick, "_ballBonus"));
      if (brick->hasPaddlePlusBonus) out.insert(field<BallBonus*>(*brick, "_paddlePlusBonus"));
      if (brick->hasPaddleMinusBonus) out.insert(field<BallBonus*>(*brick, "_paddleMinusBonus"));
    }
    if (const Bomb* bomb = object->getComponent<Bomb>()) {
      if (!bomb->docked && object->getComponent<Collider2D>()->enabled()) out.insert(bomb);
    }
    if (const BallBonus* bonus = object->getComponent<BallBonus>()) {
      if (bonus->inUse && !bonus->attachedToBrick) out.insert(bonus);
    }
  }
  out.erase(nullptr);
  return static_cast<int>(out.size());
}

Watched play(int level, uint64_t seed) {
  Watched w;
  ContentLibrary& content = gameContent();
  ContentScenes scenes(content);
  SettingsStore store;
  Engine engine(scenes, content.assets(), store, seed);
  RecordingAudioDevice audio(engine.services().time);
  engine.setAudioDevice(audio);
  engine.setRecordWaits(true);
  if (!engine.start(scenes.buildIndexOf("level" + std::to_string(level)))) return w;
  Autoplayer autoplayer(seed);
  int last = 0;
  for (; w.framesRun < kFrames; ++w.framesRun) {
    autoplayer.steer(engine, 1.f / 60.f);
    engine.frame(InputFrame{}, 1.f / 60.f);
    Scene* scene = engine.scene();
    if (!scene || engine.failed()) break;
    const GameHUD* hud = scene->findWithTag("HUD")->getComponent<GameHUD>();
    const int count = hud->getBombsInPlay();
    const int out = reallyOut(*scene);
    if (count != out && w.firstDrift < 0) {
      w.firstDrift = w.framesRun;
      w.countAtDrift = count;
      w.outAtDrift = out;
    }
    w.handOuts += count > last ? count - last : 0;
    w.mostOut = std::max(w.mostOut, count);
    last = count;
    w.finalCount = count;
    w.finalOut = out;
  }
  for (const auto& e : audio.events()) {
    w.blasts += e.clip == "explosion";
    w.lightsOuts += e.clip == "light_switch";
  }
  engine.shutdown();
  return w;
}

// Five seeds, each level played for 20000 frames, about 90 seconds of
// play and then the level-complete window; together they hand out pickups of
// every kind, set off bombs of both kinds and catch falling ones.
TEST(LongRun, DISABLED_TheInPlayCountAlwaysEqualsThePickupsReallyOut) {
  int handOuts = 0, blasts = 0, lightsOuts = 0, mostOut = 0;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    const Watched w = play(1, seed);
    ASSERT_EQ(w.framesRun, kFrames) << "seed " << seed;
    EXPECT_EQ(w.firstDrift, -1) << "seed " << seed << ": at frame " << w.firstDrift << " the count was "
                                << w.countAtDrift << " with " << w.outAtDrift << " out";
    EXPECT_EQ(w.finalCount, w.finalOut) << "seed " << seed;
    handOuts += w.handOuts;
    blasts += w.blasts;
    lightsOuts += w.lightsOuts;
    mostOut = std::max(mostOut, w.mostOut);
  }
  EXPECT_GE(handOuts, 20);
  EXPECT_GE(blasts, 1);
  EXPECT_GE(lightsOuts, 1);
  EXPECT_GE(mostOut, 3);
}

}  // namespace
}  // namespace bb::test
