/*
 * Opens levels in a headless engine, either to list their bricks or to have the autoplayer play
 * them. Both ways go through HeadlessGame and share one content library, loaded on first use. In a
 * played run the steering comes first, then the engine's frame, then the checks, so Watch judges
 * the state that frame left behind. Watch must collect its movers before the first frame, because
 * their starting places are what later positions are measured against.
 */
#include "levels/LevelRunner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "app/GameClasses.h"
#include "autoplay/Autoplayer.h"
#include "flow/GameHUD.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputFrame.h"
#include "platform/physics/Collider2D.h"
#include "platform/runtime/ContentScenes.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "play/Ball.h"
#include "play/Brick.h"
#include "play/FieldRules.h"
#include "play/Player.h"

namespace bb::test {
namespace {

using field::kLowestBrickY;
using field::kTopWallY;
using field::kWallX;
constexpr float kBallTopY = 10;
// The side walls end here; a ball below them is falling out of the field
// (it counts as lost at -11) and may drift past their line.
constexpr float kWallsBottomY = -10.5f;
// A mover turns on the first physics step that sees it touch, and moves by
// frames: it may reach a step's and a frame's travel into what turns it.
constexpr float kSlack = 0.05f;
constexpr float kTurnLag = Time::kFixedStep + kRunDt;
// Balls nudge a mover off its line; the after-frame work puts it back.
constexpr float kLineSlack = 0.02f;
// A brick that has escaped is reported again in each frame it stays out, and a run may last
// thousands of frames; the cap keeps the failure message readable.
constexpr size_t kMaxBreaches = 5;
// Grey Block is left out: steel stays standing and is not needed to clear a level.
constexpr std::array<std::string_view, 7> kCountedTags = {"Green Block",  "Red Block",   "Yellow Block", "Blue Block",
                                                          "Purple Block", "White Block", "Black Block"};

std::string at(Vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

// Loaded once per process and shared by all runs. The classes are registered before the load.
// Problems are printed but do not stop it; a level that is missing shows up later, when open
// returns false.
ContentLibrary& content() {
  static std::unique_ptr<ContentLibrary> library = [] {
    registerGameClasses();
    auto made = std::make_unique<ContentLibrary>(std::string(BB_BINARY_DIR) + "/content");
    for (const std::string& problem : made->load()) std::fprintf(stderr, "%s\n", problem.c_str());
    return made;
  }();
  return *library;
}

// A brick that moves or spins, where it started and how big it is.
struct Mover {
  // Borrowed from the scene, so it is good only as long as the scene keeps the brick.
  const Brick* brick;
  Vec3 start;
  Vec2 half;
  float slack;
};

class Watch {
 public:
  // Keeps a pointer to the run, which has to outlive the watch.
  explicit Watch(LevelRun& run) : _run(&run) {}

  void collectMovers(Scene& scene) {
    for (const auto& object : scene.objects()) {
      const Brick* brick = object->getComponent<Brick>();
      const Collider2D* collider = object->getComponent<Collider2D>();
      if (!brick || !collider || !(brick->movesHorizontally || brick->movesVertically || brick->rotates)) continue;
      const Rect b = collider->bounds();
      // Speeds can be negative for direction, so the larger absolute value decides how far the
      // brick may overshoot before it turns.
      const float speed = std::max(std::abs(brick->horizontalSpeed), std::abs(brick->verticalSpeed));
      _movers.push_back({brick, object->transform().position(), {b.w / 2, b.h / 2}, kSlack + speed * kTurnLag});
      // A spinner sweeps a circle round its centre: that must stay inside.
      const float reach = std::hypot(b.w / 2, b.h / 2);
      // Checked once here and not per frame, since a spinner's centre is held to its starting
      // place by check.
      if (brick->rotates && std::abs(b.x + b.w / 2) + reach > kWallX) {
        breach("a spinner at " + at(object->transform().position()) + " sweeps past a wall");
      }
    }
  }

  void check(Scene& scene, int64_t frame) {
    for (GameObject* object : scene.findAllWithTag("Ball")) {
      const Ball* ball = object->getComponent<Ball>();
      const Vec3 p = object->transform().position();
      // The side limit applies only above the end of the side walls, the top limit at any x. Balls
      // that are not active are passed over.
      if (ball && ball->isActive && ((std::abs(p.x) > kWallX && p.y > kWallsBottomY) || p.y > kBallTopY)) {
        breach("frame " + std::to_string(frame) + ": a ball left the field at " + at(p));
      }
    }
    for (const Mover& m : _movers) {
      const GameObject& object = m.brick->gameObject();
      // A brick that has been switched off is out of play and can no longer escape.
      if (!object.activeInHierarchy()) continue;
      const Vec3 p = object.transform().position();
      const bool sideways = m.brick->movesHorizontally, upDown = m.brick->movesVertically;
      bool out = std::abs(p.x) + m.half.x > kWallX + m.slack || p.y + m.half.y > kTopWallY + m.slack ||
                 p.y - m.half.y < kLowestBrickY - m.slack;
      // Rotation is asked first: a spinner must keep its place on both axes. A brick that moves
      // both ways falls through these branches and is held only to the field's edges.
      if (m.brick->rotates) {
        out = out || std::abs(p.x - m.start.x) > kLineSlack || std::abs(p.y - m.start.y) > kLineSlack;
      } else if (sideways && !upDown) {
        out = out || std::abs(p.y - m.start.y) > kLineSlack;
      } else if (upDown && !sideways) {
        out = out || std::abs(p.x - m.start.x) > kLineSlack;
      }
      if (out) {
        breach("frame " + std::to_string(frame) + ": the " + object.tag() + " that started at " + at(m.start) +
               " escaped to " + at(p));
      }
    }
  }

 private:
  void breach(std::string what) {
    if (_run->breaches.size() < kMaxBreaches) _run->breaches.push_back(std::move(what));
  }

  LevelRun* _run;
  std::vector<Mover> _movers;
};

// The game as the headless driver sets it up, without a script or a dump.
struct HeadlessGame {
  // The order of these members matters: the engine is built from the scenes and the store, and the
  // audio device from the engine's time, so each must come after what it uses.
  ContentScenes scenes{content()};
  SettingsStore store;
  Engine engine;
  RecordingAudioDevice audio{engine.services().time};

  explicit HeadlessGame(uint64_t seed) : engine(scenes, content().assets(), store, seed) {
    engine.setAudioDevice(audio);
    engine.setRecordWaits(true);
    engine.setScreen({1280, 720});
  }
  // Runs before the members are destroyed, so the engine shuts down while the audio device, which
  // would go first, still exists.
  ~HeadlessGame() { engine.shutdown(); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool open(int level) {
    const int index = scenes.buildIndexOf("level" + std::to_string(level));
    // An unknown level gives a negative index, which is never passed to start.
    return index >= 0 && engine.start(index);
  }
};

}  // namespace

LevelLayout openLevel(int level) {
  LevelLayout layout;
  HeadlessGame game(1);
  if (!game.open(level)) return layout;
  layout.loaded = true;
  for (const auto& object : game.engine.scene()->objects()) {
    const Brick* brick = object->getComponent<Brick>();
    const Collider2D* collider = object->getComponent<Collider2D>();
    if (!brick || !collider) continue;
    const Rect b = collider->bounds();
    // The fields are filled by position, so their order has to match PlacedBrick. The centre comes
    // from the collider's bounds, not from the transform.
    layout.bricks.push_back({object->tag(), b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2, brick->movesHorizontally,
                             brick->movesVertically, brick->rotates});
  }
  if (const GameObject* hud = game.engine.scene()->findWithTag("HUD")) {
    if (const GameHUD* script = hud->getComponent<GameHUD>()) {
      layout.powerupsHardLimit = script->powerupsHardLimit;
      layout.powerupsSoftLimit = script->powerupsSoftLimit;
    }
  }
  return layout;
}

LevelRun runLevel(int level, uint64_t seed, int64_t frameLimit, int64_t awayFrames) {
  LevelRun run;
  HeadlessGame game(seed);
  Engine& engine = game.engine;
  if (!game.open(level)) return run;
  run.loaded = true;

  // The engine and the autoplayer get the same seed, so one number names the whole run.
  Autoplayer autoplayer(seed);
  Watch watch(run);
  watch.collectMovers(*engine.scene());
  const GameHUD* hud = nullptr;
  const Player* player = nullptr;
  for (; run.frames < frameLimit; ++run.frames) {
    if (run.frames < awayFrames) {
      engine.input().setAxisOverride("LeftStickHorizontal", -1);
    } else {
      autoplayer.steer(engine, kRunDt);
    }
    engine.frame(InputFrame{}, kRunDt);
    Scene* scene = engine.scene();
    if (!scene || engine.failed()) break;
    // Looked up once, after the first frame, and kept. If either is missing the run ends here,
    // neither cleared nor over.
    if (!hud) {
      const GameObject* hudObject = scene->findWithTag("HUD");
      const GameObject* paddle = scene->findWithTag("Player");
      hud = hudObject ? hudObject->getComponent<GameHUD>() : nullptr;
      player = paddle ? paddle->getComponent<Player>() : nullptr;
      if (!hud || !player) break;
      run.bricks = hud->getBlockCount();
    }
    watch.check(*scene, run.frames);
    if (hud->isLevelComplete()) run.cleared = true;
    if (player->isGamePausedGameOver()) run.gameOver = true;
    if (run.cleared || run.gameOver) {
      // The break skips the loop's own increment, so the last frame is counted by hand: a level
      // won in the frame with index 99 took 100 frames.
      ++run.frames;
      break;
    }
  }
  // Still null if the loop ended before the lookup, for instance with a frame limit of 0; score
  // and lives then stay 0.
  if (player) {
    run.score = player->getScore();
    run.lives = player->getLives();
  }
  if (Scene* scene = engine.scene(); scene && !run.cleared) {
    for (std::string_view tag : kCountedTags) {
      for (GameObject* brick : scene->findAllWithTag(tag)) {
        // Only objects that are bricks are listed, whatever else may carry the tag.
        if (brick->getComponent<Brick>())
          run.bricksLeft.push_back(std::string(tag) + " at " + at(brick->transform().position()));
      }
    }
  }
  return run;
}

}  // namespace bb::test
