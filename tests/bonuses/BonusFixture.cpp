/*
 * Builds a level scene from the built content and steps it frame by frame, so that bonus tests can
 * set up one situation at a time. open() comes first: it fills the services, builds the scene and
 * finds the HUD and the player, which the helpers that touch the level rely on. The helpers then
 * reach into live objects, partly through registered fields by name. One that cannot deliver what
 * it promises throws, which ends the test at that point.
 */
#include "bonuses/BonusFixture.h"

#include <cmath>
#include <cstdio>

#include "bonuses/BonusClasses.h"
#include "flow/FlowClasses.h"
#include "levels/BrickLevels.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/PlayClasses.h"

namespace bb::test {

// The static is filled on the first call, so the classes are registered and the content loaded
// once per process, and the fixtures share the result. Load problems go to stderr only; the caller
// still gets the library.
ContentLibrary& gameContent() {
  static std::unique_ptr<ContentLibrary> library = [] {
    registerPlayClasses();
    registerBrickLevels();
    registerFlowClasses();
    registerBonusClasses();
    auto made = std::make_unique<ContentLibrary>(std::string(BB_BINARY_DIR) + "/content");
    for (const std::string& problem : made->load()) std::fprintf(stderr, "%s\n", problem.c_str());
    return made;
  }();
  return *library;
}

void BonusFixture::open(const std::string& level, const std::function<void()>& beforeStart) {
  ContentLibrary& content = gameContent();
  services.store = &store;
  services.input = &input;
  services.audio = &audio;
  services.assets = &content.assets();
  scene = std::make_unique<Scene>("level1", 2, services);
  const std::string file = std::string(BB_SOURCE_DIR) + "/tests/bonuses/levels/" + level;
  const std::vector<std::string> problems = content.buildScene(*scene, "scenes/level1.json", file);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  if (!problems.empty()) throw std::runtime_error("the test level did not load");
  hud = scene->findWithTag("HUD")->getComponent<GameHUD>();
  player = scene->findWithTag("Player")->getComponent<Player>();
  // Runs after hud and player are set and before the first frame, so the callback can use both.
  if (beforeStart) beforeStart();
  frames(1);  // an odd frame: no brick draws in it
  holdDraws(true);
}

void BonusFixture::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    input.update(InputFrame{}, dt);
    loop.advance(*scene, services, dt);
  }
}

void BonusFixture::holdDraws(bool hold) { field<bool>(*player, "_gamePausedGameOver") = hold; }

void BonusFixture::skipCountDown() { field<bool>(*player, "_levelCountDown") = false; }

// Matches within 0.01 on x and y, ignores z, and returns the first brick found.
Brick& BonusFixture::brickAt(float x, float y) const {
  for (const auto& object : scene->objects()) {
    Brick* brick = object->getComponent<Brick>();
    const Vec3 p = object->transform().position();
    if (brick && std::abs(p.x - x) < 0.01f && std::abs(p.y - y) < 0.01f) return *brick;
  }
  throw std::runtime_error("no brick there");
}

// Counts from the flags on the objects themselves, not from the HUD's own count, so the two can be
// held against each other. A bomb is out when it is not docked, a BallBonus when it is in use.
int BonusFixture::pickupsOut() const {
  int out = 0;
  for (const auto& object : scene->objects()) {
    if (const Bomb* bomb = object->getComponent<Bomb>()) out += bomb->docked ? 0 : 1;
    if (const BallBonus* bonus = object->getComponent<BallBonus>()) out += bonus->inUse ? 1 : 0;
  }
  return out;
}

Ball& BonusFixture::ballHeldAt(Vec3 at) {
  const int before = player->getNumberOfBalls();
  player->spawnBall(at.x);
  Ball* served = nullptr;
  for (GameObject* object : scene->findAllWithTag("Ball")) {
    Ball* ball = object->getComponent<Ball>();
    // The new ball is told from those held earlier by its height, below -8. A test that holds one
    // ball lower than that and then asks for another could get the wrong one.
    if (ball->isActive && ball->transform().position().y < -8) served = ball;
  }
  if (!served || player->getNumberOfBalls() != before + 1) throw std::runtime_error("no ball served");
  frames(2);  // a physics step has spent the serve's push
  served->transform().setPosition(at);
  served->freezeBall();
  return *served;
}

// Overwrites the kind the hand-out gave the bomb, then links it to the brick through both the flag
// and the pointer.
Bomb& BonusFixture::bombOn(Brick& brick, bool real) {
  Bomb* bomb = hud->gimmeaBomb(brick.transform().position());
  if (!bomb) throw std::runtime_error("no bomb handed out");
  field<bool>(*bomb, "_bomb") = real;
  brick.explodes = true;
  field<Bomb*>(brick, "_bomb") = bomb;
  return *bomb;
}

// Calls the brick's handler directly, without a physics step, so its effects are there on return.
void BonusFixture::breakWith(Brick& brick, Ball& ball) {
  Contact2D contact;
  contact.otherObject = &ball.gameObject();
  contact.otherCollider = ball.gameObject().getComponent<Collider2D>();
  brick.onContactBegin(contact);
}

int BonusFixture::plays(std::string_view clip) const {
  int n = 0;
  for (const auto& e : audio.events()) n += (e.kind == RecordingAudioDevice::Kind::Play && e.clip == clip);
  return n;
}

}  // namespace bb::test
