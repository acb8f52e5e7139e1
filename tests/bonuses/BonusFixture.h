#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bonuses/BallBonus.h"
#include "bonuses/Bomb.h"
#include "bonuses/Powerup.h"
#include "flow/GameHUD.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/physics/Contact2D.h"
#include "platform/store/SettingsStore.h"
#include "play/Ball.h"
#include "play/Brick.h"
#include "play/Player.h"

namespace bb {
class ContentLibrary;
}

namespace bb::test {

// The game's content as the build made it (templates, art, the scaffold).
ContentLibrary& gameContent();

// A registered field of a behaviour, by name (the access the state dump has).
template <class T>
T& field(Behaviour& behaviour, std::string_view name) {
  const FieldDesc* desc = behaviour.classInfo().field(name);
  if (!desc) throw std::runtime_error("no field " + std::string(name));
  return *static_cast<T*>(desc->address(behaviour));
}

// A level scene made from the real scaffold and templates with a level file
// of tests/bonuses/levels, driven frame by frame without a window. open()
// runs the first frame, in which everything starts; the bricks are then held
// from drawing pickups at random (a pause flag that leaves time and the
// darkness timer running), so that a test decides what is handed out.
struct BonusFixture : ::testing::Test {
  static constexpr float kDt = 1.f / 60.f;

  Services services;
  SettingsStore store;
  Input input;
  RecordingAudioDevice audio{services.time};
  std::unique_ptr<Scene> scene;
  FrameLoop loop;
  GameHUD* hud = nullptr;
  Player* player = nullptr;

  // `beforeStart` may change fields before any object starts.
  void open(const std::string& level = "blast.json", const std::function<void()>& beforeStart = {});
  void frames(int n, float dt = kDt);
  void holdDraws(bool hold);
  // Ends the opening countdown at once, without serving a ball.
  void skipCountDown();

  // Pools, in the HUD's order.
  std::vector<Bomb*>& bombs() { return field<std::vector<Bomb*>>(*hud, "_bombs"); }
  std::vector<BallBonus*>& ballBonuses() { return field<std::vector<BallBonus*>>(*hud, "_ballBonuses"); }
  std::vector<BallBonus*>& paddlePluses() { return field<std::vector<BallBonus*>>(*hud, "_paddlePluses"); }
  std::vector<BallBonus*>& paddleMinuses() { return field<std::vector<BallBonus*>>(*hud, "_paddleMinuses"); }
  std::vector<Powerup*>& badges() { return field<std::vector<Powerup*>>(*hud, "_powerUps"); }

  // The standing brick whose centre is at (x, y).
  Brick& brickAt(float x, float y) const;
  // Bombs not parked plus falling-pickup objects in use: what is really out.
  int pickupsOut() const;
  // A ball put into play, then held still at `at` (its speed rule leaves a
  // ball at rest alone).
  Ball& ballHeldAt(Vec3 at);
  // A real (or lights-out) bomb handed out onto `brick`, as the brick's own
  // hand-out does it.
  Bomb& bombOn(Brick& brick, bool real);
  // Breaks `brick` as a touch of `ball` does.
  static void breakWith(Brick& brick, Ball& ball);
  int plays(std::string_view clip) const;
};

}  // namespace bb::test
